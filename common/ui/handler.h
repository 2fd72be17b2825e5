// The one boundary where an error that ends a window's handler is caught.
//
// A handler reads as straight-line code: a failed host call or a refused file
// throws, and nothing inside the handler catches it. The error must stop at
// the handler itself, because Qt's signal and event delivery is not built to
// be unwound: an exception that crosses a Qt frame leaks what that frame held
// or leaves it half done. So every handler of every window is connected
// through connectHandler, which runs it inside runHandler: when the handler
// throws, it ends there, the platform's error box shows the error's text
// (common::Error's text, or a standard exception's message), and the window
// goes on as before.
//
// Connecting a handler: exactly like QObject::connect, with the receiver that
// owns the handler. A handler may take fewer arguments than the signal gives.
//
//   using common::ui::connectHandler;
//   connectHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
//   connectHandler(ListWhat, &QListWidget::itemChanged, this, &TForm1::ListWhatClickCheck);
//   connectHandler(Timer1, &QTimer::timeout, this, [this] { Tick(); });
//
// A handler that Qt calls as an overridden virtual (closeEvent, keyPressEvent
// and the like) runs its own body through runHandler:
//
//   void TForm1::closeEvent(QCloseEvent *event)
//   {
//       common::ui::runHandler([this] { FormCloseQuery(); });
//       event->accept();
//   }
//
// Only Qt's own slots that cannot fail (QDialog::accept, QWidget::close ...)
// may be connected with plain QObject::connect.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace common::ui {

// The text the error box shows for an error: common::Error's text, or the
// standard exception's message.
QString errorText(const std::exception &error);

// Runs `handler`; an error that ends it is shown in the error box and goes no
// further. Returns true when the handler ran to its end.
bool runHandler(const std::function<void()> &handler);

namespace handler_detail {

// The parameter list of a callable's call operator, so that the guarded
// functor takes exactly the handler's arguments and Qt can drop the signal's
// extra ones as it does for a plain handler.
template <class Call>
struct CallOperator;

template <class Class, class Result, class... Args>
struct CallOperator<Result (Class::*)(Args...) const> {
    template <class Handler>
    static auto guard(Handler handler)
    {
        return [handler = std::move(handler)](Args... args) {
            runHandler([&] { handler(std::forward<Args>(args)...); });
        };
    }
};

template <class Class, class Result, class... Args>
struct CallOperator<Result (Class::*)(Args...)> {
    template <class Handler>
    static auto guard(Handler handler)
    {
        return [handler = std::move(handler)](Args... args) mutable {
            runHandler([&] { handler(std::forward<Args>(args)...); });
        };
    }
};

} // namespace handler_detail

// Connects a member handler of `receiver` to `signal` of `sender`.
template <class Sender, class Signal, class Receiver, class Owner, class Result, class... Args>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, Receiver *receiver,
                                       Result (Owner::*handler)(Args...))
{
    static_assert(std::is_base_of_v<Owner, Receiver>, "the handler must be a member of the receiver");
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        runHandler([&] { (receiver->*handler)(std::forward<Args>(args)...); });
    });
}

// Connects a lambda or other function object; `context` ends the connection
// when it is destroyed, as with QObject::connect.
template <class Sender, class Signal, class Handler,
          class Call = decltype(&std::decay_t<Handler>::operator())>
QMetaObject::Connection connectHandler(const Sender *sender, Signal signal, const QObject *context,
                                       Handler &&handler)
{
    return QObject::connect(sender, signal, context,
                            handler_detail::CallOperator<Call>::guard(std::forward<Handler>(handler)));
}

} // namespace common::ui
