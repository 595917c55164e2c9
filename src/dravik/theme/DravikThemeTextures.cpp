/*
 * Loads the main and the preloader atlas, hands out their pictures by name and releases them
 * again. initializeAtlases has to run before initializeTextures, which uses the main atlas without
 * checking it and fills the name-to-texture map. Stretchable pictures get their cuts from two
 * fixed tables, and the records reach the main atlas through a small lookup object. After dispose,
 * lookups by name through getTexture give null.
 */
#include "dravik/model/api/ITextureLookup.h"
#include "dravik/theme/DravikTheme.h"

#include "platform/logging/Log.h"

#include <QFile>
#include <QImage>

namespace dravik {

using platform::display::Scale3Textures;
using platform::display::Scale9Textures;
using platform::display::Texture;
using platform::display::TextureAtlas;
using platform::display::TexturePtr;

namespace {
// The ":/" prefix points into Qt's resource system, so these files are compiled into the program
// rather than read from disk.
const QString ATLAS_IMAGE = QStringLiteral(":/assets/atlas/main.png");   // "dravik_theme_png"
const QString ATLAS_XML = QStringLiteral(":/assets/atlas/main.xml");     // "dravik_theme_xml"
const QString PRELOADER_ATLAS_IMAGE = QStringLiteral(":/assets/atlas/preloader.png"); // "preloader_png"
const QString PRELOADER_ATLAS_XML = QStringLiteral(":/assets/atlas/preloader.xml");   // "preloader_xml"

// A file that cannot be opened is logged and yields an empty array, which the caller cannot tell
// from an empty file. The QFile closes itself when it goes out of scope.
QByteArray readAsset(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::logging::Log::getLogger().error(QStringLiteral("Theme asset missing"), { path });
        return {};
    }
    return f.readAll();
}

// Returns an atlas in every case, even when the picture is missing, so callers can use the result
// without a null check.
platform::display::TextureAtlasPtr loadAtlas(const QString& imagePath, const QString& xmlPath)
{
    // Its picture is decoded on a worker while start-up goes on (and its first requests travel);
    // the sub-textures are cut by the description at once, and nothing draws them before the
    // picture is in. After a lost context the same root takes the picture again, so every
    // sub-texture and every image made from them stays valid.
    TexturePtr texture = Texture::fromFileDecodedAside(imagePath);
    if (!texture) {
        platform::logging::Log::getLogger().error(QStringLiteral("Theme atlas picture missing"), { imagePath });
        // A transparent pixel stands in for the missing picture: the atlas still has a texture to
        // cut from, and the controls draw nothing instead of failing on null.
        texture = Texture::fromColor(1, 1, Qt::transparent);
    }
    return std::make_shared<TextureAtlas>(texture, readAsset(xmlPath));
}
} // namespace

// The records' view of the main atlas.
class DravikTheme::TextureLookup : public ITextureLookup {
public:
    // Keeps no atlas of its own and asks the theme on each call, so a holder of this object gets
    // null after dispose rather than a texture of a released atlas.
    TexturePtr getTexture(const QString& fullFileName) const override { return DravikTheme::getTexture(fullFileName); }
};

// The names that initializeTextures looks up. They must equal the atlas description's names
// exactly, extension included; one entry ends in .jpg. The list is built on first use and shared
// from then on.
const QStringList& DravikTheme::textureNames()
{
    static const QStringList names {
        QStringLiteral("button_skin.png"), QStringLiteral("back_icon.png"), QStringLiteral("menu_button.png"),
        QStringLiteral("header_logo.png"), QStringLiteral("item_info_close_button.png"), QStringLiteral("diamond.png"),
        QStringLiteral("categories_list_item_background.png"), QStringLiteral("sidemenu_profile_stub.png"),
        QStringLiteral("cart.png"), QStringLiteral("settings.png"), QStringLiteral("wishlist_icon.png"),
        QStringLiteral("filter_header_icon.png"), QStringLiteral("filtered_results_bg.png"),
        QStringLiteral("filter_remove.png"), QStringLiteral("wishlist_item_close_button.png"), QStringLiteral("shadow.png"),
        QStringLiteral("like_disabled.png"), QStringLiteral("like_enabled.png"), QStringLiteral("share_icon_medium.png"),
        QStringLiteral("certified_icon_2.png"), QStringLiteral("free_shipping_icon.png"), QStringLiteral("lifetime_icon.png"),
        QStringLiteral("easy_returns_icon.png"), QStringLiteral("button_zoom.png"), QStringLiteral("button_up.png"),
        QStringLiteral("grid_button_blue.png"), QStringLiteral("grid_button_blue_normal.png"),
        QStringLiteral("price_slider_thumb.png"), QStringLiteral("filter_track.png"),
        QStringLiteral("filter_picker_item_bg.png"), QStringLiteral("filter_picker_icon.png"),
        QStringLiteral("categories_icon.png"), QStringLiteral("price_tag_icon_big.png"), QStringLiteral("share_icon_big.png"),
        QStringLiteral("selected_page_indicator.png"), QStringLiteral("unselected_page_indicator.png"),
        QStringLiteral("wishlist_item_background.png"), QStringLiteral("broken_heart.png"),
        QStringLiteral("text_input_skin.png"), QStringLiteral("item_order_input_bg.png"),
        QStringLiteral("item_order_input_bg_error.png"), QStringLiteral("item_order_dropdown_icon.png"),
        QStringLiteral("cod_button.png"), QStringLiteral("cash_button.png"), QStringLiteral("pay_online_button.png"),
        QStringLiteral("login_screen_login_icon.png"), QStringLiteral("checkBoxDefault.png"),
        QStringLiteral("checkBoxSelected.png"), QStringLiteral("facebook_login_button.png"),
        QStringLiteral("facebook_share_button.png"), QStringLiteral("visa.png"), QStringLiteral("masterCard.png"),
        QStringLiteral("discover.png"), QStringLiteral("amex.png"), QStringLiteral("all_items.jpg"),
        QStringLiteral("close_button.png"), QStringLiteral("info_button.png"), QStringLiteral("login_icon.png"),
        QStringLiteral("logout_icon.png"), QStringLiteral("share_icon.png"), QStringLiteral("invite_icon.png"),
        QStringLiteral("home_icon.png"), QStringLiteral("call_icon.png"), QStringLiteral("certified_icon.png"),
        QStringLiteral("menu_button_skin.png"),
    };
    return names;
}

// The middle part of each picture as x, y, width and height; the borders around it keep their size
// when the picture is stretched. For text_input_skin.png the middle runs from 2 to 48 across and
// from 2 to 23 down, leaving a border of 2 at the left and the top.
const QHash<QString, QRectF>& DravikTheme::scale9Grids()
{
    static const QHash<QString, QRectF> grids {
        { QStringLiteral("text_input_skin.png"), QRectF(2, 2, 46, 21) },
        { QStringLiteral("menu_button_skin.png"), QRectF(0, 0, 50, 25) },
        { QStringLiteral("wishlist_item_background.png"), QRectF(6, 6, 22, 22) },
        { QStringLiteral("filter_picker_item_bg.png"), QRectF(15, 15, 325, 90) },
        { QStringLiteral("item_order_input_bg.png"), QRectF(15, 15, 108, 90) },
        { QStringLiteral("item_order_input_bg_error.png"), QRectF(15, 15, 108, 90) },
    };
    return grids;
}

// The two numbers go to Scale3Textures in this order, as its second and third value.
const QHash<QString, QPair<double, double>>& DravikTheme::scale3Grids()
{
    static const QHash<QString, QPair<double, double>> grids {
        { QStringLiteral("filter_track.png"), { 10, 10 } },
        { QStringLiteral("filtered_results_bg.png"), { 5, 5 } },
    };
    return grids;
}

// Asks the atlas directly and not the _textures map, so it also finds pictures missing from
// textureNames and works before initializeTextures has run.
TexturePtr DravikTheme::getTexture(const QString& fullFileName)
{
    return _mainAtlas ? _mainAtlas->getTexture(fullFileName) : nullptr;
}

Scale9Textures DravikTheme::scale9Textures(const QString& name) const
{
    // A name without an entry gives an empty rectangle and no error, so a new stretchable picture
    // needs its line in scale9Grids.
    return Scale9Textures { texture(name), scale9Grids().value(name) };
}

Scale3Textures DravikTheme::scale3Textures(const QString& name) const
{
    // An unknown name gives 0 and 0 here, again without a log entry.
    const auto grid = scale3Grids().value(name);
    return Scale3Textures { texture(name), grid.first, grid.second };
}

void DravikTheme::initializeAtlases()
{
    // The atlas is set before the lookup is installed, so whoever uses the lookup finds it ready.
    _mainAtlas = loadAtlas(ATLAS_IMAGE, ATLAS_XML);
    PRELOADER_ATLAS = loadAtlas(PRELOADER_ATLAS_IMAGE, PRELOADER_ATLAS_XML);
    _lookup = std::make_shared<TextureLookup>();
    MainAtlasTextures::install(_lookup);
}

// Clearing first means that a second run, after the atlas was loaded anew, leaves no textures of
// the old one behind.
void DravikTheme::initializeTextures()
{
    _textures.clear();
    for (const QString& name : textureNames()) {
        TexturePtr t = _mainAtlas->getTexture(name);
        if (!t)
            platform::logging::Log::getLogger().error(QStringLiteral("Texture missing from the main atlas"), { name });
        // A missing texture is logged but still entered as null, so each name of the list has an
        // entry and one missing picture does not stop start-up.
        _textures.insert(name, t);
    }
}

// Can be called twice: the second time the main atlas is already empty and its block is skipped.
void DravikTheme::dispose()
{
    if (_mainAtlas) {
        // The hook goes first, so that a lost context can no longer load the picture into a
        // texture that is being released.
        _mainAtlas->texture()->root()->setRestoreHook({});
        _mainAtlas->dispose();
        _mainAtlas.reset();
    }
    // Gives up this reference only; the atlas lives on while something else still shares it.
    PRELOADER_ATLAS.reset();
    MainAtlasTextures::uninstall();
    _textures.clear();
}

} // namespace dravik
