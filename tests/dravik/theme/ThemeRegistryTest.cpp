/*
 * Checks how the theme styles controls, which toolkit globals it installs and how it serves atlas
 * textures. A control gets its look when it is validated: the theme finds the style slot for the
 * control's class, then runs the initializers registered for its style names, or the slot's
 * default when none of them is registered. The fixture builds a fresh theme for each test, so
 * providers changed in one do not reach the next. The later tests compare the theme's texture
 * names and slice grids with the asset manifest and restore the atlas after its contents are lost.
 */
#include "dravik/model/api/ITextureLookup.h"
#include "dravik/theme/DravikTheme.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Header.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/SimpleScrollBar.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/ToolkitGlobals.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace platform;
using dravik::DravikTheme;

namespace {

// Application classes with and without their own slot, as the views declare them.
class OwnSlotButton : public ui::Button {
    // Gives the class a style slot of its own. A subclass without this line uses the nearest base
    // that has one, so OwnSlotSub is styled as OwnSlotButton, and PlainSubButton as Button.
    PARVEL_STYLE_SLOT(OwnSlotButton)
};
class PlainSubButton : public ui::Button { };
class OwnSlotSub : public OwnSlotButton { };

class ThemeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dravik::ThemeEnvironment env;
        // At 326 dpi the scale is 1, so the numbers expected below are the unscaled design sizes:
        // 45 for a control, 96 for the grid, 22 and 11 for the gutters.
        env.deviceDpi = 326;
        theme = std::make_unique<DravikTheme>(env);
    }
    void TearDown() override
    {
        // The theme goes first and the toolkit's static hooks after it, so the next test starts
        // with neither.
        theme.reset();
        ui::ToolkitGlobals::reset();
    }
    std::unique_ptr<DravikTheme> theme;
};

TEST_F(ThemeRegistryTest, UnstyledButtonGetsTheDefaultLookAtScaleOne)
{
    auto button = std::make_shared<ui::Button>();
    button->validate();
    // The cast gives null for anything but an Image, so a plain Quad as skin would stop the test
    // at the assertion.
    auto skin = std::dynamic_pointer_cast<display::Image>(button->skinFor(QString()));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->texture(), DravikTheme::getTexture(QStringLiteral("button_skin.png")));
    auto down = std::dynamic_pointer_cast<display::Image>(button->skinFor(ui::Button::STATE_DOWN));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->color(), 0x773BAAu);
    // The drawn button may be as small as the control size of 45, while the touch area asserted
    // below is a full grid of 96.
    EXPECT_GE(button->width(), 45);
    EXPECT_GE(button->height(), 45);
    EXPECT_EQ(button->minTouchWidth(), 96);
    EXPECT_EQ(button->minTouchHeight(), 96);
    EXPECT_EQ(button->paddingTop(), 11);
    EXPECT_EQ(button->paddingBottom(), 11);
    EXPECT_EQ(button->paddingLeft(), 22);
    EXPECT_EQ(button->paddingRight(), 22);
}

TEST_F(ThemeRegistryTest, NamedStyleReplacesTheDefault)
{
    int named = 0;
    // The initializer captures a local by reference while the theme lives until TearDown, so no
    // button may be styled through it once the test body has ended.
    theme->getStyleProviderForClass<ui::Button>().set(QStringLiteral("ICON_ONLY"), [&](ui::Button&) { ++named; });
    auto button = std::make_shared<ui::Button>();
    button->styleNameList().add(QStringLiteral("ICON_ONLY"));
    button->validate();
    EXPECT_EQ(named, 1);
    EXPECT_FALSE(button->skinFor(QString())); // no button_skin.png
    // The default would have set 96 here, so 0 shows that it did not run before the named style.
    EXPECT_EQ(button->minTouchWidth(), 0);

    // An unregistered name leaves the default in place.
    auto other = std::make_shared<ui::Button>();
    other->styleNameList().add(QStringLiteral("NOT_REGISTERED"));
    other->validate();
    EXPECT_TRUE(other->skinFor(QString()));
}

TEST_F(ThemeRegistryTest, ChangedNamesRestyleWithoutReset)
{
    auto provider = theme->getStyleProviderForClass<ui::Button>();
    // Only MENU sets the touch width, so that value tells later whether a restyle resets what an
    // earlier style left behind.
    provider.set(QStringLiteral("MENU"), [](ui::Button& b) {
        b.setMinTouchWidth(90);
        b.setGap(1);
    });
    provider.set(QStringLiteral("BACK"), [](ui::Button& b) { b.setGap(2); });
    provider.set(QStringLiteral("ERROR"), [](ui::Button& b) { b.setGap(3); });
    auto button = std::make_shared<ui::Button>();
    button->setStyleName(QStringLiteral("MENU"));
    button->validate();
    EXPECT_EQ(button->gap(), 1);

    // No validate follows: once a control has been styled, a change of its names takes effect at
    // once.
    button->setStyleName(QStringLiteral("BACK"));
    EXPECT_EQ(button->gap(), 2);
    EXPECT_EQ(button->minTouchWidth(), 90); // kept from the earlier style

    // Two names run in the order they stand on the control; removing one runs the other alone.
    button->styleNameList().add(QStringLiteral("ERROR"));
    EXPECT_EQ(button->gap(), 3);
    // No style sets 7, so a gap of 2 after the removal can only mean that BACK has run again.
    button->setGap(7);
    button->styleNameList().remove(QStringLiteral("ERROR"));
    EXPECT_EQ(button->gap(), 2);
}

TEST_F(ThemeRegistryTest, SlotIsTheClassOwnOrTheNearestBaseWithOne)
{
    int own = 0;
    theme->getStyleProviderForClass<OwnSlotButton>().setDefault([&](ui::Button&) { ++own; });
    auto a = std::make_shared<OwnSlotButton>();
    auto b = std::make_shared<OwnSlotSub>();
    auto c = std::make_shared<PlainSubButton>();
    a->validate();
    b->validate();
    c->validate();
    // One run each for a and b, whose slot is OwnSlotButton's; c resolves to Button and adds
    // nothing.
    EXPECT_EQ(own, 2);
    EXPECT_FALSE(a->skinFor(QString())); // never the button default
    EXPECT_TRUE(c->skinFor(QString()));  // styled as a button

    // A name registered for another class counts for nothing here.
    theme->getStyleProviderForClass<ui::Button>().set(QStringLiteral("ONLY_BUTTONS"), [&](ui::Button&) { own += 100; });
    auto d = std::make_shared<OwnSlotButton>();
    d->styleNameList().add(QStringLiteral("ONLY_BUTTONS"));
    d->validate();
    EXPECT_EQ(own, 3);
}

TEST_F(ThemeRegistryTest, OptedOutControlGetsNothing)
{
    auto button = std::make_shared<ui::Button>();
    // Set before validate, since that is when the theme would apply its style.
    button->setStyleProvider(nullptr);
    button->validate();
    EXPECT_FALSE(button->skinFor(QString()));
}

// Text is styled in two layers. The renderer first gets its own text-block default, which brings
// word wrap and the text field format; then the owning control's properties go on top and replace
// the format. The bare block at the end has no owner and so shows the lower layer by itself.
TEST_F(ThemeRegistryTest, TextLayersTheRendererDefaultUnderTheOwnersProperties)
{
    auto label = std::make_shared<ui::Label>();
    label->setText(QStringLiteral("Hello"));
    label->validate();
    auto renderer = label->textRenderer();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->wordWrap());
    EXPECT_EQ(renderer->elementFormat(), theme->labelElementFormat()); // the label's over the renderer's
    EXPECT_EQ(label->paddingLeft(), 11);

    auto button = std::make_shared<ui::Button>();
    button->setLabel(QStringLiteral("OK"));
    button->validate();
    EXPECT_EQ(button->labelTextRenderer()->elementFormat(), theme->buttonElementFormat());
    EXPECT_TRUE(button->labelTextRenderer()->wordWrap()); // from the text-block default

    auto block = std::make_shared<ui::TextBlockTextRenderer>();
    block->validate();
    EXPECT_EQ(block->elementFormat(), theme->textFiledElementFormat());
}

TEST_F(ThemeRegistryTest, AlertHeaderAndThumbDefaults)
{
    auto alert = std::make_shared<ui::Alert>();
    // One unbroken run of 400 characters is far wider than the pop-up size of 552, so the limits
    // below are really put to use.
    alert->setMessage(QString(400, QLatin1Char('x')));
    alert->validate();
    EXPECT_LE(alert->width(), 552);
    EXPECT_LE(alert->height(), 552);
    EXPECT_EQ(alert->buttonGroupPadding(), 24);
    // No buttons were given, yet one is there. The assertion also guards the index on the next
    // line.
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_TRUE(alert->buttons()[0]->skinFor(QString())); // the OK button has the button default
    EXPECT_EQ(alert->messageRenderer()->elementFormat(), theme->textFiledElementFormat());

    auto header = std::make_shared<ui::Header>();
    header->validate();
    EXPECT_EQ(header->height(), 96);
    EXPECT_EQ(header->paddingLeft(), 22);
    auto bg = std::dynamic_pointer_cast<display::Quad>(header->backgroundSkin());
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->color(), 0xFEFEFEu);

    auto thumb = std::make_shared<ui::Button>();
    // The child style name alone selects the thumb's look; no scroll bar is needed.
    thumb->styleNameList().add(ui::SimpleScrollBar::DEFAULT_CHILD_STYLE_NAME_THUMB);
    thumb->validate();
    // 11.25 is a quarter of the control size 45, and unlike the whole-number metrics it keeps its
    // fraction.
    EXPECT_DOUBLE_EQ(thumb->width(), 11.25);
    EXPECT_TRUE(thumb->skinFor(QString()));
}

TEST_F(ThemeRegistryTest, GlobalsAreInstalled)
{
    auto overlay = std::dynamic_pointer_cast<display::Quad>(ui::ToolkitGlobals::createPopUpOverlay());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->color(), 0x29241Eu);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.8);
    EXPECT_EQ(ui::ToolkitGlobals::calloutStagePadding(), 11);
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::TextBlockTextRenderer>(ui::ToolkitGlobals::createTextRenderer()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::NativeTextEditor>(ui::ToolkitGlobals::createTextEditor()));

    // The fixture's environment has no stage, so the colour is applied to a separate one that
    // starts black.
    auto stage = std::make_shared<display::Stage>(100, 100, QColor(Qt::black));
    DravikTheme::applyStageColor(*stage);
    EXPECT_EQ(stage->color(), QColor(0xF2F2F2));
}

// GoogleTest runs the tests of one suite together, in order of first registration, so by default
// this one follows the ThemeRegistryTest cases. It therefore also requires that a destroyed theme
// takes its textures with it.
TEST(ThemeTextures, NoTextureBeforeTheTheme)
{
    EXPECT_FALSE(DravikTheme::getTexture(QStringLiteral("visa.png")));
    EXPECT_FALSE(dravik::MainAtlasTextures::getTexture(QStringLiteral("all_items.jpg")));
}

TEST_F(ThemeRegistryTest, EveryTextureIsInTheAtlasWithItsSliceGrid)
{
    ASSERT_TRUE(DravikTheme::mainAtlas());
    // The count is fixed, so adding or removing a texture name means changing it here too.
    EXPECT_EQ(DravikTheme::textureNames().size(), 65);
    for (const QString& name : DravikTheme::textureNames()) {
        EXPECT_TRUE(DravikTheme::getTexture(name)) << name.toStdString();
        EXPECT_TRUE(theme->texture(name)) << name.toStdString();
        const bool jpg = name.endsWith(QLatin1String(".jpg"));
        // The only .jpg allowed is all_items.jpg; every other name must end in .png.
        EXPECT_TRUE(jpg ? name == QLatin1String("all_items.jpg") : name.endsWith(QLatin1String(".png")));
    }
    EXPECT_TRUE(dravik::MainAtlasTextures::getTexture(QStringLiteral("all_items.jpg")));

    // The grids the theme slices with fit the textures the asset manifest describes.
    QFile f(QStringLiteral(":/assets/textures/manifest.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Qt's JSON calls give empty values for bad or absent input, so a broken manifest does not
    // crash here but shows up as a wrong grid size in the loops below.
    const QJsonArray textures = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("textures")).toArray();
    QHash<QString, QJsonObject> byName;
    for (const auto& t : textures)
        byName.insert(t.toObject().value(QStringLiteral("name")).toString(), t.toObject());
    // begin() and end() come from separate calls, so scale9Grids() has to return a reference to
    // one lasting container.
    for (auto it = DravikTheme::scale9Grids().begin(); it != DravikTheme::scale9Grids().end(); ++it) {
        // The manifest stores x, y, width and height, the order QRectF takes.
        const QJsonArray g = byName.value(it.key()).value(QStringLiteral("scale9")).toArray();
        ASSERT_EQ(g.size(), 4) << it.key().toStdString();
        EXPECT_EQ(QRectF(g[0].toDouble(), g[1].toDouble(), g[2].toDouble(), g[3].toDouble()), it.value());
        auto sliced = theme->scale9Textures(it.key());
        // right() of a QRectF is x plus width. A centre at x 10 with width 20 needs a texture
        // wider than 30, or no right-hand slice would be left.
        EXPECT_GT(sliced.texture->width(), it.value().right()) << it.key().toStdString();
        EXPECT_GT(sliced.texture->height(), it.value().bottom()) << it.key().toStdString();
    }
    for (auto it = DravikTheme::scale3Grids().begin(); it != DravikTheme::scale3Grids().end(); ++it) {
        // Two numbers, the start and length of the middle part; their sum must stay below the
        // texture's width to leave a third slice.
        const QJsonArray g = byName.value(it.key()).value(QStringLiteral("scale3")).toArray();
        ASSERT_EQ(g.size(), 2) << it.key().toStdString();
        EXPECT_EQ(g[0].toDouble(), it.value().first);
        EXPECT_EQ(g[1].toDouble(), it.value().second);
        EXPECT_GT(theme->scale3Textures(it.key()).texture->width(), it.value().first + it.value().second);
    }
}

TEST_F(ThemeRegistryTest, RestoredAtlasKeepsItsTextures)
{
    auto before = DravikTheme::getTexture(QStringLiteral("cart.png"));
    // The pixels are copied out before the loss, as there would be nothing to compare with
    // afterwards.
    const QImage original = before->toImage();
    auto root = DravikTheme::mainAtlas()->texture()->root();
    // Swaps in an unfilled image of the same size, so matching pixels at the end must come from
    // restore().
    root->setImage(QImage(root->image().size(), QImage::Format_ARGB32_Premultiplied)); // contents lost
    root->restore();
    // The lookup must still give the same texture object, so controls already holding it need no
    // update.
    EXPECT_EQ(DravikTheme::getTexture(QStringLiteral("cart.png")), before);
    EXPECT_EQ(before->toImage(), original);
}

} // namespace

namespace {

TEST_F(ThemeRegistryTest, IconButtonFromATexture)
{
    auto button = std::make_shared<ui::Button>();
    const auto cart = DravikTheme::getTexture(QStringLiteral("cart.png"));
    // The button is not validated first, so the values below come from this call and not from the
    // theme's default, whose side padding is 22 rather than 11.
    DravikTheme::customButtonFromTexture(*button, cart, true);
    auto icon = std::dynamic_pointer_cast<ui::ImageLoader>(button->defaultIcon());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->texture(), cart);
    EXPECT_EQ(icon->minWidth(), 45);
    EXPECT_TRUE(icon->snapToPixels());
    // The pressed state has its own ImageLoader, tinted with the colour the default button skin
    // uses when down.
    auto pressed = std::dynamic_pointer_cast<ui::ImageLoader>(button->iconFor(ui::Button::STATE_DOWN));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->color(), 0x773BAAu);
    EXPECT_EQ(button->paddingLeft(), 11);
    EXPECT_EQ(button->gap(), 11);
}

} // namespace
