#pragma once

// A seeded random shopper over the whole app (AppRun), with a shop that misbehaves, checking the
// app's invariants after every step.
//
//   RandomShopper shopper(standin, "androidphone", seed);
//   shopper.avoid(KnownFault::...);       // walk around a fault fixed elsewhere
//   const bool ok = shopper.run(1500);     // false on the first broken invariant
//   shopper.failure()                     // what broke, the seed and every step, for the log
//
// Each step is one line of text that says exactly what was done ("tap 540 960", "fault /api/items
// status 500", ...), so a failed run can be replayed from its step list (replay()) as well as from
// its seed. On a failure the steps and a picture of the stage go to the test output directory.

#include "AppRun.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <random>
#include <set>

namespace e2e {

// Faults of the app that are being fixed elsewhere: a run can be told to walk around each one,
// by name, until its fix is in. The check stays real; only the step that meets it is avoided or
// the broken invariant is counted and the app started anew.
enum class KnownFault {
    // A second tap on a button that sends an order or opens an order screen places a second order
    // (or an empty one).
    OrderDoubleTap,
    // The back key or the side menu leaves a cash order that waits for the shop.
    LeaveWaitingOrder,
    // A sign-in form stays covered for good: "Login with Facebook" where Facebook is not supported,
    // or a sign-in sent while the backend has no current player (it answers nothing).
    SignInCover,
    // The grey veil of an items screen stays up over a list that arrived.
    VeilStaysUp,
    // The header's title stays on a screen it does not belong to.
    StaleHeaderTitle,
    // A grid with no scroll room redraws every frame for ever.
    GridRedrawsForEver,
    // A recycled tile with no picture address keeps its spinner.
    RecycledTileSpinner,
    // A spinner under a hidden or faded-out veil keeps turning, so the stage is drawn every frame.
    HiddenSpinnerTurns,
    // Since frames draw only what changed: on the iPhone 4 profile the stage asks for a frame
    // every frame, with nothing or only an open picker list listening to frames (rest checks stop
    // for that app once met).
    StageNeverRests,
};

QString knownFaultName(KnownFault fault);

class RandomShopper {
public:
    RandomShopper(StandinFixture& standin, const QString& device, quint64 seed);
    ~RandomShopper();

    void avoid(KnownFault fault) { _avoided.insert(fault); }

    // Runs `steps` random steps (starting the app first); false on a broken invariant.
    bool run(int steps);
    // Runs the steps of a list written by an earlier run; false on a broken invariant.
    bool replay(const QStringList& lines);
    // After the last step, on Android: the shop answers again and the back key leads home and
    // out of the app within 25 presses. Part of run().
    bool backOut();

    QString failure() const { return _failure; }
    const QStringList& steps() const { return _steps; }
    quint64 seed() const { return _seed; }
    const QString& device() const { return _device; }
    // How many invariant checks were made, and known faults met (counted, not failed).
    qint64 checks() const { return _checks; }
    const QStringList& knownFaultsMet() const { return _knownMet; }
    AppRun* app() { return _app.get(); }
    // How far it went: the screens it saw, the orders the shop received.
    QStringList screensSeen() const { QStringList s = _screensSeen.values(); s.sort(); return s; }
    int ordersSent() const { return _ordersSent; }
    // Orders the shop answered as placed.
    int ordersPlaced() const { return _ordersPlaced; }

private:
    struct Blocker {
        double since = -1;
    };

    void startApp();
    bool step(const QString& line);
    QString pick();
    QString pickTap();
    QString pickText(QWidget* editor);
    // A step of a shopper set on buying, or none where she sees no way on.
    QString pickTowardsAnOrder();
    QString pickFormStep();
    // A tap on the object, or a scroll of its form towards it; none where it cannot be tapped.
    QString reach(const platform::display::DisplayObject& o, const QString& note, bool scroll = true);
    QString pickFault();
    bool perform(const QString& line);
    void shopBetweenSteps();

    bool check();
    bool checkAlive();
    bool checkBlockers();
    bool checkScreenAndTitle();
    bool checkOrders();
    bool checkRest();
    bool checkTextures();
    bool fail(const QString& what);
    // A broken invariant of a fault fixed elsewhere: counted, and the app starts anew.
    bool known(KnownFault fault, const QString& what);
    // A broken invariant of a fault fixed elsewhere that the run can go on past: counted once per app.
    bool noted(KnownFault fault, const QString& what);

    void scanRequests();
    bool outstanding() const { return !_unanswered.isEmpty(); }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(_random); }
    bool chance(double p) { return real(0, 1) < p; }

    StandinFixture& _standin;
    QString _device;
    quint64 _seed;
    std::mt19937_64 _random;
    std::unique_ptr<AppRun> _app;
    std::set<KnownFault> _avoided;
    bool _replaying = false;
    QStringList _steps;
    QString _failure;
    qint64 _checks = 0;
    QStringList _knownMet;
    QSet<int> _notedThisApp;
    QSet<QString> _screensSeen;
    int _ordersSent = 0;
    int _ordersPlaced = 0;
    QLocale _locale;
    bool _buyer = false;
    QString _card;

    // The shop.
    QSet<QString> _faultPaths;
    double _restartAt = -1; // clock seconds at which a stopped stand-in comes back
    int _lastSeq = 0;
    QSet<int> _unanswered;
    double _lastOutstanding = -1;
    bool _askedSinceCheck = false;
    struct Order {
        int seq;
        int step;
        double answeredAt = -1;
        QString missing; // the fields it should have filled
    };
    QList<Order> _orders;
    int _orderStep = -1; // the step of the last order, and how many it sent
    int _ordersOfStep = 0;
    int _orderOutcomes = 0; // "ORDER_PLACED" and order-failure alerts since the start
    int _outcomesSeen = 0;

    // What the invariants remember between steps.
    QHash<QString, Blocker> _blockers;
    QString _titleScreen;
    const platform::display::DisplayObject* _titleScreenShown = nullptr;
    double _titleScreenSince = 0;
    int _uncaught = 0;
    int _stepsSinceRest = 0;
    double _hiddenPicturesSince = -1;
};

// The uncaught errors reported (logged as "uncaught error in ...") since the process started.
int uncaughtErrorCount();

} // namespace e2e
