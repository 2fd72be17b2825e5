// The keys of the structure text's property lines, group by group, in the
// order the text lists them. The walk reads each from its host object; the
// readers of the text rely on the order.
#pragma once

#include <QStringList>

namespace structure_reader::keys {

extern const QStringList kGeneralBeforePassword;
extern const QStringList kGeneralAfterPassword;
extern const QStringList kCommonAttribute;
extern const QStringList kConstant;
extern const QStringList kCatalogCode;
extern const QStringList kCatalogProperty;
extern const QStringList kCatalogAttribute;
extern const QStringList kDocumentProperty;
extern const QStringList kDocumentAttribute;
extern const QStringList kDimension;
extern const QStringList kResource;
extern const QStringList kRegisterAttribute;

} // namespace structure_reader::keys
