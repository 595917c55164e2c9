/*
 * Drives the app as a shopper whose steps come from a seeded random source, and checks a set of
 * invariants after the steps. A step is one line of text: run gets it from pick, step records it
 * and hands it to perform, and check then reads the screen, the shop's request log, the picture
 * cache and the frame loop. Between steps the shop itself may be slowed, broken or stopped by
 * lines of the same form. The growing list of lines is what fail writes out and what replay can
 * run again. Startup has to come before the first check, because the checks read the running app
 * without asking whether there is one.
 */
#include "RandomShopper.h"

#include "support/OffscreenStage.h"

#include "dravik/controller/event/AlertEvent.h"
#include "dravik/model/NavigationAndScreensModel.h"
#include "dravik/model/UserDataModel.h"
#include "dravik/view/components/homescreen/HomeScreen.h"
#include "dravik/view/ViewCatalogue.h"
#include "dravik/view/components/CachedImageLoader.h"
#include "dravik/view/components/ItemsOverlay.h"
#include "dravik/view/components/Preloader.h"
#include "dravik/view/components/controls/CustomPreloader.h"
#include "dravik/view/components/controls/RootHeader.h"
#include "dravik/view/components/itemRenderer/ItemRenderer.h"
#include "dravik/view/components/itemRenderer/ZoomPanel.h"
#include "dravik/view/components/itemsGridView/GridView.h"
#include "dravik/theme/OrderStyleNames.h"
#include "dravik/view/consts/ScreensNames.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/StageHost.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/PickerList.h"
#include "platform/ui/StackScreenNavigator.h"
#include "platform/ui/TextInput.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QInputMethodEvent>
#include <QTest>

#include <atomic>
#include <cmath>
#include <cstdio>

namespace e2e {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::TouchPhase;

namespace {

// How long a cover, veil, spinner or disabled input may stay with no request outstanding.
constexpr double BlockerSeconds = 30;
// How long after its answer an order must have shown its outcome.
constexpr double OrderOutcomeSeconds = 20;
// A screen's title is read once the screen has stood this long (the title slides in).
constexpr double TitleSettleSeconds = 1.5;
// Steps between two walks home and out with the back key (Android).
constexpr int BackOutEvery = 500;
// Frames the loop may keep drawing with nothing to explain it.
constexpr int RestFrames = 600;
// The share of apps whose shopper sets out to buy, and the share of her steps that go that way
// (the others stay random).
constexpr double BuyerChance = 0.7;
// The two shares multiply: over many apps about 0.7 * 0.65, or 45 steps in a hundred, ask for a
// step towards an order. Somewhat fewer take one, since pick falls back to a random step when no
// such step can be found.
constexpr double PurposeShare = 0.65;
// The stand-in's cards: one it pays, one it declines.
const QString PaidCard = QStringLiteral("4111111111111111");
const QString DeclinedCard = QStringLiteral("4012888888881881");

// What a buying shopper types into the fields of the sign-in, delivery and card forms, by their
// prompt. A field that must hold this text exactly is replaced otherwise; one that needs only
// some text (or a digit) keeps what it holds.
struct FormValue {
    // Compared for equality with the prompt of a visible input. A field whose prompt in the app no
    // longer matches is passed over without a word, and the form is then sent with that field as
    // it is.
    QString prompt;
    // For the card number this text is not what gets typed: fits and pickFormStep put the card
    // drawn for the running app in its place.
    QString text;
    enum { Exact, Some, Digit } rule;
};

// The order of the rows does not decide the order of filling: pickFormStep goes through the inputs
// on the screen and looks each one up here by its prompt.
const QList<FormValue>& formValues()
{
    static const QList<FormValue> values {
        { QStringLiteral("Email"), QStringLiteral("asha@example.test"), FormValue::Exact },
        { QStringLiteral("Password"), QStringLiteral("secret1"), FormValue::Exact },
        { QStringLiteral("Name"), QStringLiteral("Asha K"), FormValue::Some },
        { QStringLiteral("City"), QStringLiteral("Pune"), FormValue::Some },
        { QStringLiteral("Address"), QStringLiteral("12 MG Road"), FormValue::Some },
        { QStringLiteral("Area Code"), QStringLiteral("411001"), FormValue::Digit },
        { QStringLiteral("Phone"), QStringLiteral("9876543210"), FormValue::Digit },
        { QStringLiteral("Name on Credit Card"), QStringLiteral("ASHA K"), FormValue::Some },
        { QStringLiteral("Card Number"), PaidCard, FormValue::Exact },
        { QStringLiteral("MM"), QStringLiteral("12"), FormValue::Exact },
        { QStringLiteral("YY"), QStringLiteral("39"), FormValue::Exact },
        { QStringLiteral("CVV"), QStringLiteral("123"), FormValue::Exact },
    };
    return values;
}

// Tells whether a field can be left as it is. Three blanks do not satisfy Some, because the text
// is trimmed first, while "Flat 4b" satisfies Digit with its one digit. The card is a parameter
// because it changes from app to app: a field that holds the card that is paid does not fit when
// this app's shopper uses the one that is declined.
bool fits(const FormValue& value, const QString& text, const QString& card)
{
    switch (value.rule) {
    case FormValue::Exact:
        return text == (value.prompt == QLatin1String("Card Number") ? card : value.text);
    case FormValue::Some:
        return !text.trimmed().isEmpty();
    case FormValue::Digit:
        return text.contains(QRegularExpression(QStringLiteral("[0-9]")));
    }
    return false;
}

// Counts for the whole process and is not set back between apps, so startApp notes the value and
// checkAlive compares with that. It is atomic because Qt calls a message handler on whichever
// thread logs the message.
std::atomic<int> uncaught { 0 };
QtMessageHandler previousHandler = nullptr;

// Matches on the start of the message text, so the wording of that prefix is a contract with the
// code that logs uncaught errors: change it there alone and checkAlive stops noticing them.
void countUncaught(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("uncaught error in ")))
        ++uncaught;
    // The handler is live a moment before qInstallMessageHandler returns and the pointer is
    // stored. A message that arrives in between is counted and not passed on.
    if (previousHandler)
        previousHandler(type, context, message);
}

void installUncaughtCounter()
{
    // A static initializer runs once, however many shoppers are made. A second installation would
    // get countUncaught back as the previous handler, and the next message would then call itself
    // without end.
    static const bool installed = [] {
        previousHandler = qInstallMessageHandler(countUncaught);
        return true;
    }();
    (void)installed;
}

// Where an object stands in the display list, by the classes of its parents.
QString pathOf(const DisplayObject& o)
{
    // Built from the object up to the root, each name put in front, so the text reads from the
    // stage down.
    QStringList path;
    for (const DisplayObject* p = &o; p; p = p->parent()) {
        // Takes the class name out of a mangled type name. "N6dravik9PreloaderE" splits at its
        // digits into "N", "dravik" and "PreloaderE"; the last part loses its final letter and
        // leaves "Preloader". The chop counts on the closing E, which a class inside a namespace
        // has.
        path.prepend(QString::fromUtf8(typeid(*p).name()).section(QRegularExpression(QStringLiteral("[0-9]+")), -1).chopped(1) + (p->visible() ? QString() : QStringLiteral("(hidden)")));
    }
    return path.join(QLatin1Char('/'));
}

// pickFault draws an index into this list, so adding or moving an entry changes which faults a
// given seed meets. Saved step lists are not affected, since they hold the path itself.
const QStringList& faultAddresses()
{
    static const QStringList paths {
        QStringLiteral("/api/items"), QStringLiteral("/api/item"), QStringLiteral("/api/item/order"),
        QStringLiteral("/api/item/call"), QStringLiteral("/api/homepage"), QStringLiteral("/api/brands"),
        QStringLiteral("/api/categories"), QStringLiteral("/api/coupon"), QStringLiteral("/api/user"),
        QStringLiteral("/img"), QStringLiteral("/img/items"), QStringLiteral("/img/widgets"),
        QStringLiteral("/img/cat"), QStringLiteral("/backend"), QStringLiteral("/backend/login"),
        QStringLiteral("/backend/records"), QStringLiteral("/backend/players"), QStringLiteral("/"),
    };
    return paths;
}

bool isOrder(const standin::LoggedRequest& r)
{
    // The size test comes first because it keeps the index of the last segment but one in range. A
    // path such as /api/item/order passes with three segments, and a longer prefix before "item"
    // passes too.
    return r.method == QLatin1String("POST") && r.segments.size() >= 3 && r.segments.at(r.segments.size() - 2) == QLatin1String("item")
        && r.segments.last() == QLatin1String("order");
}

// The keys of an order record, and which of them must hold a text that is not empty.
bool orderFieldsFilled(const QByteArray& body, QString* missing)
{
    static const QStringList keys { "item_id", "user_id", "email", "name", "fb_id", "city", "address", "phone",
        "pan_id", "coupon", "gift_message", "ring_size", "payment_type" };
    static const QStringList filled { "item_id", "user_id", "name", "city", "address", "phone", "pan_id",
        "payment_type" };
    // A body that is no JSON object gives an empty object here, so every key is then reported. A
    // required key that is absent is listed twice, once as absent and once as unfilled, and a
    // number where a text is wanted counts as unfilled.
    const QJsonObject order = QJsonDocument::fromJson(body).object();
    QStringList bad;
    for (const QString& key : keys)
        if (!order.contains(key))
            bad << key + QStringLiteral(" (absent)");
    for (const QString& key : filled)
        if (!order.value(key).isString() || order.value(key).toString().trimmed().isEmpty())
            bad << key;
    *missing = bad.join(QStringLiteral(", "));
    return bad.isEmpty();
}

// The part of an object that lies within the stage. Callers aim at the centre of this part, so a
// half scrolled-out button is tapped on the half that can be seen; an object wholly outside gives
// an empty rectangle.
QRectF onStage(AppRun& app, const DisplayObject& o)
{
    return AppRun::boundsOf(o).intersected(QRectF(0, 0, app.width(), app.height()));
}

// Asks what a finger at this point would meet. A target under a cover or a pop-up fails, since the
// hit is then something else, while a label or an icon inside the target counts as the target.
bool hits(AppRun& app, const DisplayObject& target, const QPointF& p)
{
    DisplayObject* hit = app.stage()->hitTest(p);
    return hit && (hit == &target || target.isAncestorOf(hit));
}

QString point(const QPointF& p)
{
    // The coordinates are rounded as the step is written, and perform reads them back from that
    // text, so a run and its replay touch the same whole-numbered point: 12.6 and 40.2 become "13
    // 40" in both.
    return QStringLiteral("%1 %2").arg(qRound(p.x())).arg(qRound(p.y()));
}

// Goes by what is visible, not by Qt's own focus: the first line or text editor shown in the host
// is taken as the one being typed into.
QWidget* focusedEditor(AppRun& app)
{
    for (QWidget* w : app.runtime().host().findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) && w->isVisible())
            return w;
    return nullptr;
}

// Types into the editor that has the focus: keys for plain ASCII, and what an input method
// commits for anything else (emoji, right-to-left scripts), as a phone's keyboard sends it.
void typeInto(AppRun& app, const QString& text)
{
    // With no editor open nothing is typed, and the step still counts as performed. A list
    // replayed against a screen that differs slightly therefore goes on instead of stopping here.
    QWidget* editor = focusedEditor(app);
    if (!editor)
        return;
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii) {
        QTest::keyClicks(editor, text);
    } else {
        // sendEvent delivers before it returns and does not take the event over, so the event can
        // live on the stack.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(editor, &commit);
    }
    app.frames(2);
}

// The list an object is a part of, if any.
const platform::ui::List* listOf(const DisplayObject& o)
{
    // The search starts at the parent, so a list asked about itself gives the list around it, or
    // null.
    for (const DisplayObject* p = o.parent(); p; p = p->parent())
        if (auto* list = dynamic_cast<const platform::ui::List*>(p))
            return list;
    return nullptr;
}

// The pictures of every CachedImageLoader below an object, those of the ones shown (visible flags
// only: a card beside the one in view is still held) apart, with the zoom panels shown. A card's
// picture that arrived while its list moves is held back, its loader hidden, until the list
// rests: it counts as shown while the list still moves.
struct HeldPictures {
    // Sources of the loaders whose parents are all visible, with those held back in a moving list.
    // Being a set, it counts one address once even when several loaders show it.
    QSet<QUrl> shown;
    // Sources of every loader in the tree, seen or not. What the cache holds beyond even this set
    // belongs to no control on the stage.
    QSet<QUrl> onStage;
    // checkTextures allows one counted picture for each of these on top of the addresses.
    int zoomPanels = 0;
};

void heldPictures(DisplayObject& o, HeldPictures& held, bool shown = true)
{
    // Kept from before the loader's own flag is applied. A held-back loader is itself hidden, so
    // only its parents can tell whether it would be in view.
    const bool parentShown = shown;
    shown = shown && o.visible();
    if (auto* loader = dynamic_cast<dravik::CachedImageLoader*>(&o)) {
        held.onStage.insert(loader->source());
        const bool heldBack = loader->hasHeldPicture() && listOf(*loader) && listOf(*loader)->isScrolling();
        if (shown || (heldBack && parentShown))
            held.shown.insert(loader->source());
    }
    if (shown && dynamic_cast<dravik::ZoomPanel*>(&o))
        ++held.zoomPanels;
    // The loop walks a copy of the child list, so its iterators stay valid if the container's own
    // list changes meanwhile. The flag passed down can only turn from true to false, never back.
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& child : std::vector(c->children()))
            heldPictures(*child, held, shown);
}

// A spinner turns every frame while it is on the stage (its frames may have come to their end).
bool turns(dravik::Preloader& spinner)
{
    return spinner.isAnimating() || spinner.hasEventListener(platform::display::Event::ENTER_FRAME);
}

// The spinners that turn on the stage, seen or not (one off the stage or under another layer
// still draws every frame), each with the picture loader beside it, if any.
struct Spinner {
    dravik::Preloader* spinner;
    dravik::CachedImageLoader* picture;
};

// Spinners are looked for among the children of a container rather than at the object itself,
// because the picture loader that belongs to one is its sibling. A hidden or nearly transparent
// container is dropped with all that is below it; hiddenTurningSpinnerPath looks there instead.
void turningSpinners(DisplayObject& o, std::vector<Spinner>& out)
{
    if (!o.visible() || o.alpha() <= 0.01)
        return;
    auto* c = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!c)
        return;
    for (const auto& child : std::vector(c->children())) {
        if (auto* spinner = dynamic_cast<dravik::Preloader*>(child.get())) {
            if (spinner->visible() && turns(*spinner)) {
                dravik::CachedImageLoader* picture = nullptr;
                // With several loaders beside the spinner the last one is kept; with none the
                // pointer stays null, and checkBlockers then files the spinner under the plain
                // kind.
                for (const auto& sibling : c->children())
                    if (auto* l = dynamic_cast<dravik::CachedImageLoader*>(sibling.get()))
                        picture = l;
                out.push_back({ spinner, picture });
            }
        } else {
            turningSpinners(*child, out);
        }
    }
}

// The place of a spinner on the stage that turns under a hidden or transparent parent, if any.
QString hiddenTurningSpinnerPath(DisplayObject& o, bool shown = true)
{
    // Each object's alpha is tested by itself, not multiplied with its parents', so two layers of
    // 0.1 still count as shown although little of them can be seen. The spinner's own flags count
    // too: one that is itself hidden and still turns is found.
    shown = shown && o.visible() && o.alpha() > 0.01;
    if (auto* spinner = dynamic_cast<dravik::Preloader*>(&o))
        if (!shown && turns(*spinner))
            return pathOf(o);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (const auto& child : c->children()) {
            const QString found = hiddenTurningSpinnerPath(*child, shown);
            if (!found.isEmpty())
                return found;
        }
    return {};
}

bool hiddenTurningSpinner(DisplayObject& o)
{
    return !hiddenTurningSpinnerPath(o).isEmpty();
}

std::vector<Spinner> turningSpinners(AppRun& app)
{
    std::vector<Spinner> out;
    turningSpinners(*app.stage(), out);
    return out;
}

} // namespace

// A running total, useful only as a difference between two readings.
int uncaughtErrorCount()
{
    return uncaught.load();
}

// These names go into the list of known faults met and into the notes of the step list, so they
// are text that people and scripts may search for. A value outside the enum gives an empty name.
QString knownFaultName(KnownFault fault)
{
    switch (fault) {
    case KnownFault::OrderDoubleTap:
        return QStringLiteral("order-double-tap");
    case KnownFault::LeaveWaitingOrder:
        return QStringLiteral("leave-waiting-order");
    case KnownFault::SignInCover:
        return QStringLiteral("sign-in-cover");
    case KnownFault::VeilStaysUp:
        return QStringLiteral("veil-stays-up");
    case KnownFault::StaleHeaderTitle:
        return QStringLiteral("stale-header-title");
    case KnownFault::GridRedrawsForEver:
        return QStringLiteral("grid-redraws-for-ever");
    case KnownFault::RecycledTileSpinner:
        return QStringLiteral("recycled-tile-spinner");
    case KnownFault::HiddenSpinnerTurns:
        return QStringLiteral("hidden-spinner-turns");
    case KnownFault::StageNeverRests:
        return QStringLiteral("stage-never-rests");
    }
    return {};
}

// Starts no app; run and replay do that. The default locale is saved here because the locale step
// changes it for the whole process, and the destructor puts it back.
RandomShopper::RandomShopper(StandinFixture& standin, const QString& device, quint64 seed)
    : _standin(standin)
    , _device(device)
    , _seed(seed)
    , _random(seed)
    , _locale(QLocale())
{
    installUncaughtCounter();
    // What the shop received before this shopper (an earlier run against the same stand-in) is
    // not hers.
    if (_standin.isRunning()) {
        // scanRequests begins after this number. Without it an order left in the log by an earlier
        // shopper would be taken for one of hers, and checkOrders would wait for an outcome that
        // cannot come.
        const QList<standin::LoggedRequest> log = _standin.server().requestLog().entries();
        _lastSeq = log.isEmpty() ? 0 : log.last().seq;
    }
}

RandomShopper::~RandomShopper()
{
    _app.reset();
    QLocale::setDefault(_locale);
    if (!_standin.isRunning())
        _standin.restart();
    _standin.clearFaults();
}

void RandomShopper::startApp()
{
    _stepsSinceRest = 0;
    // The old app is destroyed before the shared picture cache is cleared and before the next one
    // is made. checkTextures compares the cache's counts with a single stage, so pictures from two
    // apps must not mix in it.
    _app.reset();
    dravik::TextureCache::shared().clear();
    _app = std::make_unique<AppRun>(_standin, _device);
    _app->launch();
    // The three events that end an order are counted alike, since checkOrders asks only whether
    // the shopper was told something, not what. They are bound to this app's bus and have to be
    // added again after each launch.
    _app->bus().addEventListener(dravik::AlertEvent::ORDER_PLACED, [this](const auto&) { ++_orderOutcomes; });
    _app->bus().addEventListener(dravik::AlertEvent::ORDER_FAILED, [this](const auto&) { ++_orderOutcomes; });
    _app->bus().addEventListener(dravik::AlertEvent::CREDIT_CARD_ERROR, [this](const auto&) { ++_orderOutcomes; });
    _blockers.clear();
    _hiddenPicturesSince = -1;
    _notedThisApp.clear();
    _titleScreen.clear();
    // Taken after the launch, so that each app is measured from its own starting point and not by
    // errors logged under the one before.
    _uncaught = uncaughtErrorCount();
    // Buyer and card are drawn anew for each app, so one long run mixes both kinds of shopper and
    // both cards. A replay draws them too, but there they decide nothing: the recorded steps
    // already hold the text to type.
    _buyer = chance(BuyerChance);
    _card = chance(0.25) ? DeclinedCard : PaidCard;
    // Orders of an app that is gone can show no outcome in the new one.
    _orders.clear();
}

bool RandomShopper::run(int steps)
{
    // Cash on delivery is offered in India only: two seeds of three run there.
    _steps << QStringLiteral("locale %1").arg(_seed % 3 ? QStringLiteral("en_IN") : QStringLiteral("en_GB"));
    // Performed directly and not through step, because there is no app yet for check to read.
    // Being in the list, the line sets the same region in a replay.
    perform(_steps.back());
    startApp();
    // Counts from 1 so that the first walk out comes after a full stretch: with 1200 steps it
    // happens after 500 and 1000 and once more at the end. The test against the last step keeps a
    // run of exactly 1000 from walking out twice in a row.
    for (int i = 1; i <= steps; ++i) {
        if (!step(pick()))
            return false;
        // From wherever the shopper is, now and then: home and out with the back key, then anew.
        if (i % BackOutEvery == 0 && i < steps) {
            if (!backOut())
                return false;
            // A walk that left the app leaves nothing to tap, so a new one is launched. On devices
            // without a back key backOut does nothing, the app is still running and the run simply
            // goes on in it.
            if (_app->exitCode())
                step(QStringLiteral("relaunch"));
        }
    }
    return backOut();
}

bool RandomShopper::replay(const QStringList& lines)
{
    // From here on step adds no shop steps of its own, because the list has them at the places
    // where they happened.
    _replaying = true;
    // An app is needed before the first line. A list that begins with a locale line starts it once
    // more, under that region.
    startApp();
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // A run walks home and out now and then, and at its end.
        if (line == QLatin1String("backout")) {
            // This word is no verb of perform, which would refuse it. backOut records it again, so
            // the list of the replay has the same shape as the one it came from.
            if (!backOut())
                return false;
            continue;
        }
        if (!step(line))
            return false;
    }
    return true;
}

bool RandomShopper::step(const QString& line)
{
    // Recorded before it is performed, so a failure report ends with the step that caused it, and
    // the size of the list is that step's number, counted from 1.
    _steps << line;
    if (!perform(line))
        return fail(QStringLiteral("could not perform the step"));
    // A shop step added below gets no check of its own in a run; what it does to the app shows in
    // the check after the next step.
    if (!check())
        return false;
    // A list being replayed holds the shop's steps already.
    if (!_replaying)
        shopBetweenSteps();
    return true;
}

// -- choosing a step

QString RandomShopper::pick()
{
    // After the app has left, a tap or a swipe has nothing to act on; a new launch is the one step
    // that makes sense.
    if (_app->exitCode())
        return QStringLiteral("relaunch");
    if (_buyer && chance(PurposeShare)) {
        const QString towards = pickTowardsAnOrder();
        if (!towards.isEmpty())
            return towards;
    }
    const bool android = _device == QLatin1String("androidphone");
    while (true) {
        // The ranges give 40 percent taps on controls, 8 taps anywhere, 7 double taps, 15 swipes,
        // 5 zoom gestures, 7 back keys, 8 for typing and 10 waits. A branch that finds nothing to
        // act on rolls again, so on a screen without inputs or zoom panels its share goes to the
        // others.
        const int roll = uniform(0, 99);
        if (roll < 40)
            return pickTap();
        if (roll < 48)
            return QStringLiteral("tap ") + point({ real(0, _app->width()), real(0, _app->height()) });
        if (roll < 55) {
            const QString tap = pickTap();
            // Turns a tap into a double tap at the same place. "tap 120 340 # button Buy_now
            // #order" yields "120 340", and with a gap of 3 the step becomes "double 120 340 3 #
            // button Buy_now #order", the note kept.
            const QString at = tap.section(QLatin1Char(' '), 1, 2);
            if (_avoided.count(KnownFault::OrderDoubleTap) && tap.contains(QLatin1String("#order")))
                continue;
            const int note = tap.indexOf(QLatin1Char('#'));
            return QStringLiteral("double %1 %2").arg(at).arg(uniform(1, 6)) + (note < 0 ? QString() : QStringLiteral(" ") + tap.mid(note));
        }
        if (roll < 70) {
            const QPointF from(real(0, _app->width()), real(0, _app->height()));
            const double length = real(10, std::max(_app->width(), _app->height()));
            // Half of them along an axis, as a shopper scrolls a list or turns a card.
            const double angle = chance(0.5) ? uniform(0, 3) * M_PI / 2 : real(0, 2 * M_PI);
            // The end may lie outside the stage, as a real swipe can run off the glass. An angle
            // of a quarter turn and a length of 50 take 100,200 to 100,250; the tiny error of the
            // cosine vanishes when the point is rounded.
            const QPointF to = from + QPointF(std::cos(angle), std::sin(angle)) * length;
            return QStringLiteral("swipe %1 %2 %3").arg(point(from), point(to)).arg(uniform(2, 16));
        }
        if (roll < 75) {
            const auto zooms = _app->visible<dravik::ZoomPanel>();
            if (zooms.empty())
                continue;
            // The last visible panel is used, and the point is drawn from the part of it that is
            // on the stage.
            const QRectF r = onStage(*_app, *zooms.back());
            const QPointF c(real(r.left(), r.right()), real(r.top(), r.bottom()));
            if (chance(0.4))
                return QStringLiteral("double %1 %2 #zoom").arg(point(c)).arg(uniform(1, 6));
            const double a = real(0, M_PI);
            const QPointF d(std::cos(a), std::sin(a));
            // Half the distance between the fingers at the start and at the end. With 50 and 200
            // they move from 100 to 400 apart, which spreads them; with the larger number first
            // they close. The angle needs only half a turn, as the two fingers lie opposite each
            // other.
            const double r0 = real(20, 300), r1 = real(20, 500);
            return QStringLiteral("pinch %1 %2 %3 %4").arg(point(c - d * r0), point(c + d * r0), point(c - d * r1), point(c + d * r1));
        }
        if (roll < 82) {
            if (!android)
                continue;
            // Only the latest order is asked about. While it waits for its answer the back key is
            // left out, because leaving then is the very fault the caller chose to avoid.
            if (_avoided.count(KnownFault::LeaveWaitingOrder) && _orders.size() && _orders.back().answeredAt < 0)
                continue;
            return QStringLiteral("back");
        }
        if (roll < 90) {
            // Typing takes two steps: with no editor open the step is a tap that should open one,
            // and a later roll finds it and types. An input that is covered or off the stage is
            // not tapped.
            if (!focusedEditor(*_app)) {
                const auto inputs = _app->visible<platform::ui::TextInput>();
                if (inputs.empty())
                    continue;
                const auto* input = inputs.at(uniform(0, int(inputs.size()) - 1));
                const QRectF r = onStage(*_app, *input);
                if (r.isEmpty() || !hits(*_app, *input, r.center()))
                    continue;
                return QStringLiteral("tap ") + point(r.center()) + QStringLiteral(" #input");
            }
            // The text is written in base64 because perform cuts a line at the first # and splits
            // it at blanks. Neither sign occurs in base64, so blanks, emoji and any script come
            // through whole.
            return QStringLiteral("type ") + QString::fromLatin1(pickText(focusedEditor(*_app)).toUtf8().toBase64());
        }
        // Mostly short waits, now and then a long one.
        return QStringLiteral("wait %1").arg(chance(0.8) ? uniform(0, 30) : uniform(30, 180));
    }
}

// Collects what a finger could really reach, then draws one by weight: 12 for a button on the way
// to an order, 4 for a row or another button, 3 for an input and 1 for the rest. The kind goes
// only into the note, where pick looks for #order.
QString RandomShopper::pickTap()
{
    struct Target {
        DisplayObject* object;
        int weight;
        QString kind;
    };
    std::vector<Target> targets;
    int total = 0;
    for (auto* control : _app->visible<platform::ui::Control>()) {
        if (!control->touchable())
            continue;
        int weight = 1;
        QString kind = QStringLiteral("control");
        if (dynamic_cast<platform::ui::LayoutGroupListItemRenderer*>(control)) {
            weight = 4;
            kind = QStringLiteral("row");
        } else if (auto* button = dynamic_cast<platform::ui::Button*>(control)) {
            weight = 4;
            // Shortened and with its blanks replaced, so a long or broken label stays a single
            // word of the note.
            kind = QStringLiteral("button ") + button->label().simplified().left(24).replace(QLatin1Char(' '), QLatin1Char('_'));
            // The buttons on the way to an order weigh more, so that runs reach the order forms.
            static const QStringList orderButtons { "Next", "Buy now", "Place Order", "Apply", "Cash on delivery",
                "Pay online" };
            if (orderButtons.contains(button->label(), Qt::CaseInsensitive)
                || button->styleNameList().contains(dravik::ItemRenderer::ITEM_RENDERER_BUY_BUTTON)) {
                weight = 12;
                kind += QStringLiteral(" #order");
            }
        } else if (dynamic_cast<platform::ui::TextInput*>(control)) {
            weight = 3;
            kind = QStringLiteral("input");
        }
        // The same test of size and reach decides what can be tapped at all, so a button under a
        // cover neither gets tapped nor adds to the total.
        const QRectF r = onStage(*_app, *control);
        if (r.width() < 2 || r.height() < 2 || !hits(*_app, *control, r.center()))
            continue;
        targets.push_back({ control, weight, kind });
        total += weight;
    }
    if (targets.empty())
        return QStringLiteral("tap ") + point({ real(0, _app->width()), real(0, _app->height()) });
    // Weights are taken off the roll until it goes below zero. With weights 4, 12 and 1 the roll
    // lies in 0 to 16; a roll of 5 leaves 1 after the first and -11 after the second, so the
    // second is tapped.
    int roll = uniform(0, total - 1);
    for (const Target& t : targets) {
        roll -= t.weight;
        if (roll < 0) {
            const QRectF r = onStage(*_app, *t.object);
            // Aims up to a fifth of the size away from the centre. If something else lies there,
            // the centre is used, which has already been found to hit.
            QPointF p = r.center() + QPointF(real(-0.2, 0.2) * r.width(), real(-0.2, 0.2) * r.height());
            if (!hits(*_app, *t.object, p))
                p = r.center();
            return QStringLiteral("tap %1 # %2").arg(point(p), t.kind);
        }
    }
    return QStringLiteral("wait 1");
}

// -- a shopper set on buying: the sign-in, an item's Buy, the chooser and the order forms

QString RandomShopper::reach(const DisplayObject& o, const QString& note, bool scroll)
{
    AppRun& a = *_app;
    const QRectF r = AppRun::boundsOf(o);
    // Off the stage or under the header: the form it scrolls in is moved towards it first.
    bool scrolls = false;
    for (const DisplayObject* p = o.parent(); scroll && p && !scrolls; p = p->parent())
        scrolls = dynamic_cast<const platform::ui::Scroller*>(p) != nullptr;
    // Uses the whole bounds and not the part on the stage, since the centre of a clipped part
    // would look reachable. On a stage 1000 high, a field centred at 1100 gives a swipe from 700
    // up to 450. If that was not enough, the next pick asks again and swipes once more.
    if (scrolls && (r.center().y() > a.height() * 0.9 || r.center().y() < a.height() * 0.12)) {
        const bool up = r.center().y() > a.height() * 0.9;
        const QPointF from(a.width() * 0.1, a.height() * (up ? 0.7 : 0.4));
        const QPointF to(a.width() * 0.1, a.height() * (up ? 0.45 : 0.65));
        return QStringLiteral("swipe %1 %2 12 # buyer scrolls to %3").arg(point(from), point(to), note);
    }
    const QRectF on = onStage(a, o);
    if (on.width() < 2 || on.height() < 2 || !hits(a, o, on.center()))
        return {};
    return QStringLiteral("tap %1 # buyer %2").arg(point(on.center()), note);
}

// Returns one step at a time and remembers nothing: what is left to do is read from the screen at
// each call. So it carries on correctly after a random step has cleared a field, closed the picker
// or changed the screen.
QString RandomShopper::pickFormStep()
{
    AppRun& a = *_app;
    // A ring size first: the picker opened, then one of its sizes.
    for (auto* picker : a.visible<platform::ui::PickerList>()) {
        if (picker->selectedIndex() >= 0)
            continue;
        // Only sizes whose middle can be hit are offered. While the open list has none, the step
        // falls through to the picker's button.
        if (picker->isOpen() && picker->list()) {
            std::vector<platform::ui::LayoutGroupListItemRenderer*> sizes;
            for (auto* row : a.visible<platform::ui::LayoutGroupListItemRenderer>())
                if (picker->list()->isAncestorOf(row) && hits(a, *row, onStage(a, *row).center()))
                    sizes.push_back(row);
            if (!sizes.empty())
                return reach(*sizes.at(uniform(0, int(sizes.size()) - 1)), QStringLiteral("ring size"));
        }
        // The cast gives both sides of the choice one type; a picker without a button is tapped
        // itself.
        return reach(picker->button() ? static_cast<const DisplayObject&>(*picker->button()) : *picker,
            QStringLiteral("ring sizes"));
    }
    for (auto* input : a.visible<platform::ui::TextInput>()) {
        for (const FormValue& value : formValues()) {
            if (value.prompt != input->prompt() || fits(value, input->text(), _card))
                continue;
            const QString text = value.prompt == QLatin1String("Card Number") ? _card : value.text;
            // A field that does not fit takes two steps: the tap below gives it the focus, and the
            // next call finds it focused and types. The text is coded as in pick, for the same
            // reason.
            if (input->hasFocus())
                return QStringLiteral("retype %1 # buyer %2").arg(QString::fromLatin1(text.toUtf8().toBase64()), value.prompt);
            return reach(*input, value.prompt);
        }
    }
    // Every field filled: the form is sent.
    using S = dravik::OrderStyleNames;
    // The loop is only a way to take the first such button, if there is one. The sign-in comes
    // before the order form.
    for (const QString& style : { S::LOGIN_SCREEN_BUTTON_LOGIN_STYLE_NAME, S::ITEM_ORDER_SUBMIT_BUTTON_STYLE_NAME })
        for (auto* button : a.styled(style))
            return reach(*button, QStringLiteral("sends the form"));
    return {};
}

// Looks at the screen from the front to the back: an alert, then something running, then a form,
// the chooser, a card, a list and at last the menu. The order matters, because what lies in front
// takes the taps meant for what is behind it.
QString RandomShopper::pickTowardsAnOrder()
{
    AppRun& a = *_app;
    const auto& nav = *a.get<dravik::NavigationAndScreensModel>();
    // An alert's buttons are all there is to tap; what runs is waited for.
    if (!a.visible<platform::ui::Alert>().empty())
        return pickTap();
    // Tapping now would have no effect or hit the cover, so time is allowed to pass; if the wait
    // never ends, checkBlockers is what reports it.
    if (!nav.userInteractionEnabled || !a.visible<dravik::CustomPreloader>().empty())
        return QStringLiteral("wait 30 # buyer waits");
    const QString form = pickFormStep();
    if (!form.isEmpty())
        return form;
    using S = dravik::OrderStyleNames;
    if (a.screenId() == dravik::ScreensNames::ITEM_ORDER_SCREEN) {
        // A roll of 0 calls the shop, 1 to 4 choose cash on delivery and 5 to 9 the card, so 10,
        // 40 and 50 percent. Where the chosen button is not on the screen the answer is empty, and
        // a later call rolls again.
        const int roll = uniform(0, 9);
        const QString style = roll < 1 ? S::ITEM_ORDER_CALL_BUTTON_STYLE_NAME
            : roll < 5                 ? S::ITEM_ORDER_PAY_ON_DELIVERY_BUTTON_STYLE_NAME
                                       : S::ITEM_ORDER_PAY_WITH_CC_BUTTON_STYLE_NAME;
        for (auto* button : a.styled(style))
            return reach(*button, QStringLiteral("chooses ") + style);
        return {};
    }
    // The card in the middle: its details opened, then Buy.
    const QPointF middle(a.width() / 2, a.height() / 2);
    // The neighbours of a card can be visible as well; the one whose bounds hold the middle of the
    // stage is the one in view.
    for (auto* card : a.visible<dravik::ItemRenderer>()) {
        if (!card->item() || !AppRun::boundsOf(*card).contains(middle))
            continue;
        // No scrolling is asked for here: a card may sit inside a scroller, and the swipe that
        // reach would give is meant for forms.
        if (card->isInfoOpened())
            return card->buyButton() && card->buyButton()->visible() ? reach(*card->buyButton(), QStringLiteral("taps Buy #order"), false)
                                                                    : QString();
        const auto& details = card->actions()->openInfoButton();
        if (details && details->visible()) {
            const QString tap = reach(*details, QStringLiteral("opens the details"), false);
            if (!tap.isEmpty())
                return tap;
        }
        // The fallback when the details button is hidden or covered: an upward swipe over half the
        // height, from 80 to 30 percent.
        return QStringLiteral("swipe %1 %2 6 # buyer opens the details")
            .arg(point({ a.width() / 2, a.height() * 0.8 }), point({ a.width() / 2, a.height() * 0.3 }));
    }
    // A tile or a row of items: one of them.
    std::vector<platform::ui::LayoutGroupListItemRenderer*> rows;
    // Item cards are left out, as the loop above deals with them. Rows without an item, such as
    // those of a menu, are left out by their data.
    for (auto* row : a.visible<platform::ui::LayoutGroupListItemRenderer>()) {
        const QRectF r = onStage(a, *row);
        if (row->data().as<dravik::ItemVO>() && !dynamic_cast<dravik::ItemRenderer*>(row) && !r.isEmpty()
            && hits(a, *row, r.center()))
            rows.push_back(row);
    }
    if (!rows.empty())
        return reach(*rows.at(uniform(0, int(rows.size()) - 1)), QStringLiteral("opens an item"), false);
    // Elsewhere: the rings, through the side menu.
    if (nav.isSideMenu) {
        if (auto* rings = a.findText(QStringLiteral("Rings")))
            return reach(*rings, QStringLiteral("opens the rings"), false);
        return {};
    }
    for (auto* menu : a.styled(dravik::RootHeader::MENU_BUTTON_STYLE_NAME))
        return reach(*menu, QStringLiteral("opens the side menu"), false);
    return {};
}

QString RandomShopper::pickText(QWidget* editor)
{
    // A shopper who knows her account types it, now and then, where the keyboard asks for it.
    const Qt::InputMethodHints hints = editor ? editor->inputMethodHints() : Qt::ImhNone;
    // The bit test binds tighter than the logical and, so chance is drawn only when the hint is
    // set. A null editor has no hints and goes straight on to the general texts.
    if (hints & Qt::ImhHiddenText && chance(0.6))
        return QStringLiteral("secret1");
    if (hints & Qt::ImhEmailCharactersOnly && chance(0.6))
        return QStringLiteral("asha@example.test");
    if (hints & (Qt::ImhDigitsOnly | Qt::ImhDialableCharactersOnly) && chance(0.6))
        return QString::number(uniform(1000000, 99999999));
    static const QStringList words { "ring", "gold", "Asha Verma", "Mumbai", "12 Hill Road", "shopper@example.test",
        "diamond", "gift for you", "Pune" };
    // Words and digits most often: the forms want them.
    const int roll = uniform(0, 9);
    // Folds ten rolls into six cases: 0 to 2 give a word, 3 to 5 digits, and 6, 7, 8 and 9 give
    // the long text, the emoji, the right-to-left text and the blanks, one in ten each.
    switch (roll < 3 ? 0 : roll < 6 ? 1 : roll - 4) {
    case 0:
        return words.at(uniform(0, int(words.size()) - 1));
    case 1: {
        QString digits;
        for (int i = uniform(1, 24); i > 0; --i)
            digits += QChar(u'0' + uniform(0, 9));
        return digits;
    }
    case 2: {
        QString longText;
        // A new limit is drawn on each pass, so the text ends at some length of 300 or more.
        while (longText.size() < uniform(300, 420))
            longText += words.at(uniform(0, int(words.size()) - 1)) + QLatin1Char(' ');
        return longText;
    }
    case 3:
        return QString::fromUtf8("love \xF0\x9F\x92\x8D\xF0\x9F\x92\x8E \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 \xE2\x9D\xA4\xEF\xB8\x8F");
    case 4:
        return QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD8\xA7\xD9\x84\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 123");
    default:
        // Nothing but blanks. A form that takes them for an answer sends an order that
        // orderFieldsFilled reports, since it trims before it looks.
        return QString(uniform(1, 12), QLatin1Char(' '));
    }
}

// Writes the fault as a line that perform takes apart by position: path, kind, then a number for
// the kinds that have one. The five kinds are equally likely.
QString RandomShopper::pickFault()
{
    const QString path = faultAddresses().at(uniform(0, int(faultAddresses().size()) - 1));
    switch (uniform(0, 4)) {
    case 0:
        return QStringLiteral("fault %1 slow %2").arg(path).arg(uniform(100, 10000));
    case 1:
        return QStringLiteral("fault %1 status 500").arg(path);
    case 2:
        return QStringLiteral("fault %1 drop").arg(path);
    case 3:
        return QStringLiteral("fault %1 drop-mid-reply").arg(path);
    default:
        return QStringLiteral("fault %1 not-json").arg(path);
    }
}

void RandomShopper::shopBetweenSteps()
{
    // A stopped shop is left alone until perform has brought it back.
    if (_restartAt >= 0)
        return;
    // In a thousand steps this makes about three stops, and about fifty changes to the faults from
    // the draw below.
    if (chance(0.003)) {
        _steps << QStringLiteral("stop %1").arg(uniform(1, 15));
        perform(_steps.back());
        return;
    }
    if (!chance(0.05))
        return;
    // With three addresses at fault one is always lifted, so no more than three are broken at once
    // and the app still gets answers from the others.
    if (!_faultPaths.isEmpty() && (chance(0.5) || _faultPaths.size() >= 3)) {
        const QStringList paths = _faultPaths.values();
        // A QSet has no fixed order from one process to the next. Sorting makes the same draw lift
        // the same fault.
        QStringList sorted = paths;
        sorted.sort();
        _steps << QStringLiteral("unfault ") + sorted.at(uniform(0, int(sorted.size()) - 1));
    } else {
        _steps << pickFault();
    }
    perform(_steps.back());
}

// -- doing a step

bool RandomShopper::perform(const QString& full)
{
    // All after the first # is a note for the reader. A line that is nothing but a note has no
    // verb and is refused.
    const QString line = full.section(QLatin1Char('#'), 0, 0).trimmed();
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty())
        return false;
    const QString& verb = w.first();
    // A number that is missing or cannot be read counts as 0, which is why some verbs below put a
    // lower limit on theirs.
    auto num = [&](int i) { return i < w.size() ? w.at(i).toDouble() : 0.0; };
    // Has to stand before the first use of the app, since run performs this line before there is
    // one. A running app is started again so that it is built under the new region.
    if (verb == QLatin1String("locale")) {
        // The device's region, before the app starts (it decides the ways to pay).
        QLocale::setDefault(QLocale(w.value(1)));
        if (_app)
            startApp();
        return true;
    }
    AppRun& a = *_app;
    auto& touches = a.stage()->touchProcessor();
    // A stopped shop comes back once its time is up.
    if (_restartAt >= 0 && a.nowSeconds() >= _restartAt) {
        // A failed restart is swallowed and the time left as it was, so the next step tries again.
        // The clock is the app's, so the shop stays away for a stretch of app time, not of real
        // time.
        try {
            _standin.restart();
            _restartAt = -1;
        } catch (const std::exception&) {
        }
    }
    if (verb == QLatin1String("tap")) {
        a.tap({ num(1), num(2) });
    } else if (verb == QLatin1String("double")) {
        const QPointF p(num(1), num(2));
        a.tap(p);
        // tap() ends with two frames of its own.
        a.frames(std::max(0, int(num(3)) - 2));
        // The gap asked for is counted from the end of the first touch: 5 means three more frames
        // after the two of tap, while 1 and 2 both come out as two. The second touch goes straight
        // to the touch processor, one frame long.
        touches.begin(0, p);
        a.frames(1);
        touches.end(0, p);
        a.frames(2);
    } else if (verb == QLatin1String("swipe")) {
        a.swipe({ num(1), num(2) }, { num(3), num(4) }, std::max(1, int(num(5))));
    } else if (verb == QLatin1String("pinch")) {
        a.pinch({ num(1), num(2) }, { num(3), num(4) }, { num(5), num(6) }, { num(7), num(8) });
    } else if (verb == QLatin1String("back")) {
        a.back();
    } else if (verb == QLatin1String("type")) {
        typeInto(a, QString::fromUtf8(QByteArray::fromBase64(w.value(1).toLatin1())));
    } else if (verb == QLatin1String("retype")) {
        a.type(QString::fromUtf8(QByteArray::fromBase64(w.value(1).toLatin1())), true);
    } else if (verb == QLatin1String("wait")) {
        a.frames(std::max(1, int(num(1))));
    } else if (verb == QLatin1String("relaunch")) {
        startApp();
    } else if (verb == QLatin1String("fault")) {
        const QString kind = w.value(2);
        // A kind that is not recognised falls through to the reply that is not JSON, so a misspelt
        // word in a hand-written list gives that fault and no error.
        standin::Fault fault = kind == QLatin1String("slow") ? standin::Fault::slow(int(num(3)))
            : kind == QLatin1String("status")                ? standin::Fault::failing(int(num(3)))
            : kind == QLatin1String("drop")                  ? standin::Fault::dropped()
            : kind == QLatin1String("drop-mid-reply")        ? standin::Fault::droppedMidReply()
                                                             : standin::Fault::notJson();
        if (_standin.isRunning())
            _standin.setFault(w.value(1), fault);
        _faultPaths.insert(w.value(1));
    } else if (verb == QLatin1String("unfault")) {
        if (_standin.isRunning())
            _standin.clearFault(w.value(1));
        _faultPaths.remove(w.value(1));
    } else if (verb == QLatin1String("stop")) {
        if (_standin.isRunning()) {
            // Read once more before the log is emptied below; an order that arrived since the last
            // check would otherwise never be counted.
            scanRequests();
            // What was outstanding is cut off with the connections.
            _unanswered.clear();
            // The next scan then starts at the first entry the log holds, whatever its number.
            _lastSeq = 0;
            // An order cut off in flight counts as answered now, so the app gets the usual time to
            // tell the shopper that it failed.
            for (Order& o : _orders)
                if (o.answeredAt < 0)
                    o.answeredAt = a.nowSeconds();
            _standin.clearRequests();
            _standin.stop();
        }
        _restartAt = a.nowSeconds() + num(1);
    } else {
        return false;
    }
    return true;
}

// -- the invariants

bool RandomShopper::check()
{
    // Comes first because the checks for blockers, orders and rest go by the requests and orders
    // it brings up to date.
    scanRequests();
    // Moves forward while a request is out, was made within this step or the shop is away.
    // Blockers are timed from the moment the network went quiet, so a slow answer is not held
    // against the app.
    if (outstanding() || _askedSinceCheck || _restartAt >= 0)
        _lastOutstanding = _app->nowSeconds();
    _askedSinceCheck = false;
    // Stops at the first failure. A check that meets a known fault relaunches the app and returns
    // true, so the ones after it see a different app; this is why each of them fetches the app
    // anew and none may keep a reference across the calls.
    return checkAlive() && checkBlockers() && checkScreenAndTitle() && checkOrders() && checkTextures() && checkRest();
}

bool RandomShopper::checkAlive()
{
    ++_checks;
    if (uncaughtErrorCount() != _uncaught)
        return fail(QStringLiteral("an uncaught error was logged"));
    return true;
}

bool RandomShopper::checkBlockers()
{
    AppRun& a = *_app;
    const auto& nav = *a.get<dravik::NavigationAndScreensModel>();
    // What is timed is a kind, not an object. If one spinner goes and another is up by the next
    // check, the time runs on as if it were the same one.
    QSet<QString> up;
    for (auto* cover : a.visible<dravik::CustomPreloader>())
        if (cover->alpha() > 0.05)
            up << (pathOf(*cover).contains(QRegularExpression(QStringLiteral("SubmitEmail|LoginScreen|SignInForm")))
                    ? QStringLiteral("cover over a sign-in form")
                    : QStringLiteral("cover"));
    for (auto* veil : a.visible<dravik::ItemsOverlay>())
        if (veil->alpha() > 0.05)
            up << QStringLiteral("veil");
    // Both exceptions have their own explanation: a cover is already counted above, and a home
    // page without a stored page has only its spinner to show.
    for (const Spinner& turning : turningSpinners(a)) {
        // A cover's spinner is the cover's.
        if (dynamic_cast<dravik::CustomPreloader*>(turning.spinner->parent()))
            continue;
        // The home page shows only its spinner while it has no page stored, as long as that lasts.
        if (dynamic_cast<dravik::HomeScreen*>(turning.spinner->parent())
            && !a.get<dravik::UserDataModel>()->homePage())
            continue;
        up << (turning.picture && turning.picture->source().isEmpty() ? QStringLiteral("spinner with no picture address")
                                                                       : QStringLiteral("spinner"));
    }
    // With a pop-up or an alert open the disabled input is put down to its processing, which gives
    // the report a name that points to the right place.
    if (!nav.userInteractionEnabled)
        up << (nav.isPopup || !a.visible<platform::ui::Alert>().empty() ? QStringLiteral("processing")
                                                                          : QStringLiteral("touch input disabled"));
    const double now = a.nowSeconds();
    // Kinds that have gone are forgotten first, so one that comes back later starts its time anew.
    for (auto it = _blockers.begin(); it != _blockers.end();)
        it = up.contains(it.key()) ? std::next(it) : _blockers.erase(it);
    for (const QString& kind : up) {
        ++_checks;
        Blocker& b = _blockers[kind];
        if (b.since < 0)
            b.since = now;
        // A cover up since second 10, with the last request out at second 25, passes at 50 and
        // fails at 56, when 31 seconds have gone by. The message then says 46, the whole time it
        // was up.
        const double from = std::max(b.since, _lastOutstanding);
        if (now - from > BlockerSeconds) {
            const QString what = QStringLiteral("a %1 stayed up for %2 s with no request outstanding (screen %3)")
                                     .arg(kind)
                                     .arg(now - b.since, 0, 'f', 1)
                                     .arg(a.screenId());
            // known starts a new app and clears the blockers, which ends the life of what b refers
            // to, so each of these branches has to leave at once.
            if (kind == QLatin1String("veil") && _avoided.count(KnownFault::VeilStaysUp))
                return known(KnownFault::VeilStaysUp, what);
            if (kind == QLatin1String("spinner with no picture address") && _avoided.count(KnownFault::RecycledTileSpinner))
                return known(KnownFault::RecycledTileSpinner, what);
            if (kind == QLatin1String("cover over a sign-in form") && _avoided.count(KnownFault::SignInCover))
                return known(KnownFault::SignInCover, what);
            return fail(what);
        }
    }
    return true;
}

bool RandomShopper::checkScreenAndTitle()
{
    AppRun& a = *_app;
    ++_checks;
    const QString screen = a.screenId();
    _screensSeen.insert(screen);
    // An empty screen name is let through, as there may be moments with no screen shown.
    if (!screen.isEmpty() && !dravik::ViewCatalogue::instance().screens.contains(screen))
        return fail(QStringLiteral("the screen shown, \"%1\", is none the catalogue names").arg(screen));
    const double now = a.nowSeconds();
    // A screen shown anew, under the same name too, slides its title in again.
    const auto navigators = a.visible<platform::ui::StackScreenNavigator>();
    // The address is kept only to be compared with the next one. It is not followed later, when
    // the screen may be gone.
    const DisplayObject* shown = navigators.empty() ? nullptr : navigators.front()->activeScreen().get();
    if (screen != _titleScreen || shown != _titleScreenShown) {
        _titleScreen = screen;
        _titleScreenShown = shown;
        _titleScreenSince = now;
        return true;
    }
    if (now - _titleScreenSince < TitleSettleSeconds || screen.isEmpty())
        return true;
    const auto headers = a.visible<dravik::RootHeader>();
    if (headers.empty())
        return true;
    const auto& label = headers.front()->titleLabel();
    // A label that is hidden or at most half faded in counts as no title at all, which satisfies
    // the rule for the home page.
    const QString title = label && label->visible() && label->alpha() > 0.5 ? label->text() : QString();
    using dravik::ScreensNames;
    // These screens have their own name as title. The list also works the other way round: on a
    // category or an item a title from it can only be one left over from another screen.
    static const QStringList titledById { ScreensNames::FAQ_SCREEN, ScreensNames::NEWS_SCREEN, ScreensNames::LOGIN_SCREEN,
        ScreensNames::SHARE_SCREEN, ScreensNames::ITEM_ORDER_SCREEN, ScreensNames::PAY_ONLINE_SCREEN,
        ScreensNames::PAY_ON_DELIVERY_SCREEN, ScreensNames::PAY_ONLINE_USER_INFO_SCREEN, ScreensNames::WISH_LIST_SCREEN };
    QString wrong;
    if (screen == ScreensNames::HOME_SCREEN && !title.isEmpty())
        wrong = QStringLiteral("the home page has a title");
    else if (titledById.contains(screen) && title != screen)
        wrong = QStringLiteral("the screen's title is not its name");
    else if (screen == ScreensNames::CATEGORY_SCREEN && titledById.contains(title))
        wrong = QStringLiteral("a category bears another screen's title");
    else if (screen == ScreensNames::SPECIFIC_ITEM_SCREEN && title != ScreensNames::WISH_LIST_SCREEN
        && titledById.contains(title))
        // An item keeps the title of the list it was opened from.
        wrong = QStringLiteral("an item bears another screen's title");
    if (wrong.isEmpty())
        return true;
    const QString what = QStringLiteral("%1: screen \"%2\", title \"%3\"").arg(wrong, screen, title);
    if (_avoided.count(KnownFault::StaleHeaderTitle))
        return known(KnownFault::StaleHeaderTitle, what);
    return fail(what);
}

// Reads the log from where the last call stopped and then looks again at what was still waiting.
// Calling it often is harmless, since an entry is taken as new only once.
void RandomShopper::scanRequests()
{
    if (!_standin.isRunning())
        return;
    const QList<standin::LoggedRequest> log = _standin.server().requestLog().entries();
    if (log.isEmpty())
        return;
    const int first = log.first().seq;
    // Relies on the numbers being consecutive: if the log starts at 40, number 43 is at index 3.
    // An entry no longer in the log gives null, and the callers treat that as answered so as not
    // to wait for it for ever.
    auto at = [&](int seq) -> const standin::LoggedRequest* {
        const int i = seq - first;
        return i >= 0 && i < log.size() ? &log.at(i) : nullptr;
    };
    // With 42 read last and a log that starts at 40 the loop begins at index 3. The lower limit of
    // 0 covers a log whose older entries are gone.
    for (int i = std::max(0, _lastSeq + 1 - first); i < log.size(); ++i) {
        const standin::LoggedRequest& r = log.at(i);
        // Asked within the step, even when answered within it too.
        _askedSinceCheck = true;
        // A status of 0 stands for no answer yet.
        if (r.status == 0)
            _unanswered.insert(r.seq);
        if (isOrder(r)) {
            Order order { r.seq, int(_steps.size()) };
            orderFieldsFilled(r.body, &order.missing);
            _orders.append(order);
            ++_ordersSent;
            // Counts orders that came in during one step: the same step as the last order adds to
            // the count, another starts it again at 1. checkOrders takes 2 or more as one tap
            // ordering twice.
            _ordersOfStep = order.step == _orderStep ? _ordersOfStep + 1 : 1;
            _orderStep = order.step;
        }
        _lastSeq = r.seq;
    }
    for (auto it = _unanswered.begin(); it != _unanswered.end();) {
        const auto* r = at(*it);
        it = !r || r->status != 0 ? _unanswered.erase(it) : std::next(it);
    }
    for (Order& o : _orders)
        if (o.answeredAt < 0) {
            const auto* r = at(o.seq);
            if (!r || r->status != 0)
                o.answeredAt = _app->nowSeconds();
            // Only a 200 counts as placed, while an order that was refused or dropped is still
            // answered and still owes the shopper an outcome.
            _ordersPlaced += r && r->status == 200 ? 1 : 0;
        }
}

bool RandomShopper::checkOrders()
{
    ++_checks;
    for (const Order& o : _orders) {
        if (!o.missing.isEmpty()) {
            const QString what = QStringLiteral("an order reached the shop with fields unfilled: ") + o.missing;
            // known clears the list this loop runs over, so nothing may be read from it after the
            // call.
            if (_avoided.count(KnownFault::OrderDoubleTap))
                return known(KnownFault::OrderDoubleTap, what);
            return fail(what);
        }
    }
    if (_ordersOfStep > 1) {
            const QString what = QStringLiteral("%1 orders for the one tap of step %2").arg(_ordersOfStep).arg(_orderStep);
            // Set back before reporting, or the same pair of orders would be reported again at the
            // next check.
            _ordersOfStep = 0;
            if (_avoided.count(KnownFault::OrderDoubleTap))
                return known(KnownFault::OrderDoubleTap, what);
            return fail(what);
        }
    // Each answered order is followed by its outcome, in order.
    const double now = _app->nowSeconds();
    // The oldest order is settled first and uses up one outcome. With two answered and one outcome
    // counted, the first is removed and the second keeps waiting. An open web page counts as an
    // outcome for the order without using one up.
    while (!_orders.isEmpty() && _orders.front().answeredAt >= 0) {
        if (_orderOutcomes > _outcomesSeen || _app->webPage()) {
            if (_orderOutcomes > _outcomesSeen)
                ++_outcomesSeen;
            _orders.removeFirst();
            continue;
        }
        if (now - _orders.front().answeredAt > OrderOutcomeSeconds) {
            const QString what = QStringLiteral("the order of step %1 was answered and nothing told the shopper")
                                     .arg(_orders.front().step);
            if (_avoided.count(KnownFault::LeaveWaitingOrder))
                return known(KnownFault::LeaveWaitingOrder, what);
            return fail(what);
        }
        break;
    }
    return true;
}

// Compares what the cache believes is shown with what the stage can account for. A cache count
// above that means some control went away, or was hidden, without letting go of its picture.
bool RandomShopper::checkTextures()
{
    ++_checks;
    auto& cache = dravik::TextureCache::shared();
    if (cache.releasedCount() > dravik::TextureCache::MAX_RELEASED
        || cache.releasedBytes() > dravik::TextureCache::MAX_RELEASED_BYTES)
        return fail(QStringLiteral("the picture cache keeps %1 released pictures, %2 bytes")
                        .arg(cache.releasedCount())
                        .arg(cache.releasedBytes()));
    const int shown = cache.size() - cache.releasedCount();
    HeldPictures pictures;
    heldPictures(*_app->stage(), pictures);
    // An upper limit, not an exact number: each zoom panel adds one, and an address counts only if
    // the cache has it as shown, so a loader still waiting for its picture does not widen the
    // limit.
    const auto counted = [&](const QSet<QUrl>& urls) {
        int n = pictures.zoomPanels;
        for (const QUrl& url : urls)
            n += !url.isEmpty() && cache.shownCount(url) > 0 ? 1 : 0;
        return n;
    };
    const int held = counted(pictures.shown);
    if (shown <= held) {
        _hiddenPicturesSince = -1;
        return true;
    }
    // Pictures of a screen's hidden part (a list hidden while it loads again) are kept for when it
    // shows again: for as long as a blocker may stay up.
    const double now = _app->nowSeconds();
    // Tells two cases apart. With 6 shown, 5 in view and 6 on the stage, a hidden part explains
    // the sixth and gets time to show again; with only 5 on the stage nothing does, and the check
    // fails at once.
    const bool onStage = shown <= counted(pictures.onStage);
    if (onStage && _hiddenPicturesSince < 0)
        _hiddenPicturesSince = now;
    if (onStage && now - std::max(_hiddenPicturesSince, _lastOutstanding) <= BlockerSeconds)
        return true;
    QString what = onStage
        ? QStringLiteral("the picture cache counts %1 pictures as shown, the visible controls have held %2 for %3 s")
              .arg(shown)
              .arg(held)
              .arg(now - _hiddenPicturesSince, 0, 'f', 1)
        : QStringLiteral("the picture cache counts %1 pictures as shown, the controls on the stage hold %2")
              .arg(shown)
              .arg(counted(pictures.onStage));
    // Where the loaders of the pictures counted stand, seen or not.
    std::function<void(DisplayObject&)> where = [&](DisplayObject& o) {
        if (auto* loader = dynamic_cast<dravik::CachedImageLoader*>(&o))
            if (cache.shownCount(loader->source()) > 0)
                what += QStringLiteral("\n  held by %1 (%2, counted %3%4)")
                            .arg(pathOf(o), loader->source().path())
                            .arg(cache.shownCount(loader->source()))
                            .arg(loader->hasHeldPicture() ? QStringLiteral(", held back") : QString());
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
            for (const auto& child : c->children())
                where(*child);
    };
    where(*_app->stage());
    return fail(what);
}

// The counter goes up even when the check is put off, and is set back only once the loop below is
// about to run. So a check that was due while requests were out happens at the first quiet step,
// not ten steps later.
bool RandomShopper::checkRest()
{
    // Not after every step: a scene at rest answers at its first frame, one that draws for ever
    // costs RestFrames.
    if (++_stepsSinceRest < 10 || outstanding() || _restartAt >= 0 || _notedThisApp.contains(int(KnownFault::StageNeverRests)))
        return true;
    AppRun& a = *_app;
    // A turning spinner draws every frame, and so does an open native editor (it follows its
    // input's place on every frame).
    if (!turningSpinners(a).empty() || focusedEditor(a))
        return true;
    // Walked around: the loop cannot rest while a hidden spinner turns; checked again once it is gone.
    if (_avoided.count(KnownFault::HiddenSpinnerTurns) && hiddenTurningSpinner(*a.stage()))
        return noted(KnownFault::HiddenSpinnerTurns, QStringLiteral("a spinner turns under a hidden parent: ") + hiddenTurningSpinnerPath(*a.stage()));
    _stepsSinceRest = 0;
    ++_checks;
    for (int i = 0; i < RestFrames; ++i) {
        // One frame without a redraw is proof enough that the scene can rest, so the usual cost is
        // very small.
        if (!a.frameRedraws())
            return true;
        // Asked ten times in the 600 frames, at 59, 119 and so on. A request or a hidden spinner
        // that begins meanwhile explains the drawing, and the check gives way.
        if (i % 60 == 59) {
            scanRequests();
            if (outstanding())
                return true;
            if (_avoided.count(KnownFault::HiddenSpinnerTurns) && hiddenTurningSpinner(*a.stage()))
                return noted(KnownFault::HiddenSpinnerTurns,
                    QStringLiteral("a spinner turns under a hidden parent: ") + hiddenTurningSpinnerPath(*a.stage()));
        }
    }
    QStringList listening;
    // Hidden objects are listed too, since they keep the loop going just as well. It is a
    // std::function because the lambda has to call itself.
    std::function<void(DisplayObject&)> walk = [&](DisplayObject& o) {
        if (o.hasEventListener(platform::display::Event::ENTER_FRAME))
            listening << pathOf(o);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
            for (const auto& child : c->children())
                walk(*child);
    };
    walk(*a.stage());
    const QString what = QStringLiteral("the frame loop never rests on screen %1; listening to every frame: %2")
                             .arg(a.screenId(), listening.join(QStringLiteral(", ")));
    // Only noted, so the same app goes on, and the test at the top then leaves this check out
    // until the next launch. The grid fault below relaunches instead.
    if (_avoided.count(KnownFault::StageNeverRests))
        return noted(KnownFault::StageNeverRests, what);
    bool gridWithoutRoom = false;
    for (auto* grid : a.visible<dravik::GridView>())
        gridWithoutRoom = gridWithoutRoom || grid->maxVerticalScrollPosition() <= 0;
    if (gridWithoutRoom && _avoided.count(KnownFault::GridRedrawsForEver))
        return known(KnownFault::GridRedrawsForEver, what);
    return fail(what);
}

// Proves that the back key alone leads from any screen to the home page and then out of the app.
// Devices other than the Android phone pass without a step being recorded.
bool RandomShopper::backOut()
{
    if (_device != QLatin1String("androidphone"))
        return true;
    _steps << QStringLiteral("backout");
    AppRun& a = *_app;
    // The walk is about navigation, so the shop is brought back and its faults lifted first; a
    // screen stuck on a broken answer would say nothing about the back key.
    if (!_standin.isRunning())
        _standin.restart();
    _restartAt = -1;
    _standin.clearFaults();
    _faultPaths.clear();
    // Once the shop answers again: what was asked of it before has come back.
    a.until([&] {
        scanRequests();
        return !outstanding();
    }, 1800, 35000);
    a.seconds(1);
    using dravik::ScreensNames;
    QStringList passed;
    bool home = false;
    // The limit turns two screens that lead back to each other into a failure instead of an
    // endless walk.
    for (int press = 0; press < 25; ++press) {
        if (a.exitCode())
            break;
        // Looked at before the press, because the press made on the home page is the one that
        // leaves the app.
        home = home || (a.screenId() == ScreensNames::HOME_SCREEN);
        a.back();
        a.seconds(0.7);
        passed << a.screenId();
    }
    ++_checks;
    if (a.exitCode() == 0 && home)
        return true;
    if (a.exitCode() == 0)
        return fail(QStringLiteral("the back key left the app before the home page: ") + passed.join(QStringLiteral(" > ")));
    return fail(QStringLiteral("25 presses of the back key did not leave the app: ") + passed.join(QStringLiteral(" > ")));
}

// Returns false in every case, so a check can end with it. The picture and the step file are named
// after device and seed, so a second failure of the same seed replaces them.
bool RandomShopper::fail(const QString& what)
{
    const QString name = QStringLiteral("shopper-%1-%2").arg(_device).arg(_seed);
    const QString picture = _app ? test::savePicture(_app->picture(), name) : QString();
    QString stepsFile;
    if (!test::testOutputDir().isEmpty()) {
        stepsFile = test::testOutputDir() + QLatin1Char('/') + name + QStringLiteral(".steps");
        QFile f(stepsFile);
        // One step to a line, the form replay takes.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((_steps.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    _failure = QStringLiteral("%1\n  device %2, seed %3 (PARVEL_SHOPPER_DEVICE=%2 PARVEL_SHOPPER_SEED=%3), step %4 of the list\n"
                              "  screen %5; picture %6; steps %7 (PARVEL_SHOPPER_STEPS=<file>)\n  steps:\n    %8")
                   .arg(what, _device)
                   .arg(_seed)
                   .arg(_steps.size())
                   .arg(_app ? _app->screenId() : QString(), picture, stepsFile, _steps.join(QStringLiteral("\n    ")));
    if (_app) {
        _failure += QStringLiteral("\n  texts: ") + _app->texts().join(QStringLiteral(" | "));
        for (const Spinner& turning : turningSpinners(*_app))
            _failure += QStringLiteral("\n  spinner: ") + pathOf(*turning.spinner);
    }
    return false;
}

// Records a known fault that does not get in the way of going on, once for each app. It returns
// true, so to its caller the check has passed.
bool RandomShopper::noted(KnownFault fault, const QString& what)
{
    if (!_notedThisApp.contains(int(fault))) {
        _notedThisApp.insert(int(fault));
        _knownMet << QStringLiteral("%1 at step %2: %3").arg(knownFaultName(fault)).arg(_steps.size()).arg(what);
    }
    return true;
}

bool RandomShopper::known(KnownFault fault, const QString& what)
{
    _knownMet << QStringLiteral("%1 at step %2: %3").arg(knownFaultName(fault)).arg(_steps.size()).arg(what);
    // The launch is written into the list as a step of its own, so a replay starts a new app at
    // the same place, even if it does not run into the fault.
    _steps << QStringLiteral("relaunch # known fault ") + knownFaultName(fault);
    startApp();
    return true;
}

} // namespace e2e
