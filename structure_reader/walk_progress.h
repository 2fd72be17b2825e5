// Where the structure walk reports its progress: the window's gauge, info
// label, phase label and application title. The walk also hands control to
// the window between items so that it repaints.
#pragma once

#include <QString>

namespace structure_reader {

class WalkProgress {
public:
    virtual ~WalkProgress() = default;

    // Range 0..maximum, position 0, shown.
    virtual void showGauge(int maximum) = 0;
    virtual void setGaugePosition(int position) = 0;
    virtual void hideGauge() = 0;
    virtual void setInfo(const QString &text) = 0;
    virtual void setPhase(const QString &text) = 0;
    virtual void setTitle(const QString &text) = 0;
    // Lets pending events run.
    virtual void letEventsRun() = 0;
};

// Progress for a walk without a window: nothing is shown.
class SilentProgress final : public WalkProgress {
public:
    void showGauge(int) override {}
    void setGaugePosition(int) override {}
    void hideGauge() override {}
    void setInfo(const QString &) override {}
    void setPhase(const QString &) override {}
    void setTitle(const QString &) override {}
    void letEventsRun() override {}
};

} // namespace structure_reader
