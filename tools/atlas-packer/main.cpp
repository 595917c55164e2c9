// parvel-atlas-packer: turns the vector sources under assets/ into the pictures the app embeds.
//
//   parvel-atlas-packer atlas  --manifest <manifest.json> --out <dir> [--font <file.ttf>]...
//   parvel-atlas-packer launch --config <launch.json>     --out <dir> [--font <file.ttf>]...
//
// Fonts are registered before drawing so that text in the sources uses the app's own faces
// instead of whatever the build machine has installed.

#include "AtlasBuilder.h"
#include "Fail.h"
#include "LaunchImages.h"
#include "Manifest.h"

#include <QCommandLineParser>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

namespace {

// Must run after the QGuiApplication exists, because the font database depends on it. One font
// that cannot be loaded stops the run.
void registerFonts(const QStringList& files)
{
    for (const QString& f : files)
        if (QFontDatabase::addApplicationFont(f) < 0)
            packer::fail(QStringLiteral("cannot load font %1").arg(f));
}

QDir outputDir(const QString& path)
{
    // An empty path would mean the current folder, so a missing --out is refused rather than
    // writing there. mkpath also creates missing parents and succeeds if the folder exists.
    QDir dir(path);
    if (path.isEmpty() || !dir.mkpath(QStringLiteral(".")))
        packer::fail(QStringLiteral("cannot create output folder \"%1\"").arg(path));
    return dir;
}

} // namespace

// Returns 0 on success, 1 when a step throws and 2 when the command line names no complete
// command.
int main(int argc, char** argv)
{
    // Lets the tool run without a display. Qt picks its platform when the application object is
    // constructed, so this has to come first; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Packs the app's texture atlases and draws its launch pictures."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("atlas or launch"));
    const QCommandLineOption manifestOpt(QStringLiteral("manifest"), QStringLiteral("Texture manifest."), QStringLiteral("file"));
    const QCommandLineOption configOpt(QStringLiteral("config"), QStringLiteral("Launch picture list."), QStringLiteral("file"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("dir"));
    const QCommandLineOption fontOpt(QStringLiteral("font"), QStringLiteral("Font to register before drawing."), QStringLiteral("file"));
    parser.addOptions({manifestOpt, configOpt, outOpt, fontOpt});
    // Exits the process itself for --help or an unknown option.
    parser.process(app);

    try {
        const QStringList args = parser.positionalArguments();
        // Gives an empty string when no command was passed, which leads to the help text below.
        const QString command = args.value(0);
        registerFonts(parser.values(fontOpt));
        if (command == QLatin1String("atlas") && parser.isSet(manifestOpt)) {
            // The manifest is checked before the output folder is created, so a bad one leaves no
            // folder behind.
            const packer::Manifest manifest = packer::Manifest::load(parser.value(manifestOpt));
            const QDir out = outputDir(parser.value(outOpt));
            // Atlases are written one after another; if one fails, the files of those before it
            // remain.
            for (const packer::AtlasSpec& atlas : manifest.atlases)
                packer::AtlasBuilder::build(manifest, atlas, out);
        } else if (command == QLatin1String("launch") && parser.isSet(configOpt)) {
            packer::LaunchImages::build(parser.value(configOpt), outputDir(parser.value(outOpt)));
        } else {
            // A known command without its --manifest or --config also ends here.
            std::fputs(qPrintable(parser.helpText()), stderr);
            return 2;
        }
    } catch (const std::exception& e) {
        // Failures raised through fail() arrive here, so the message is the one composed where the
        // problem was found.
        std::fprintf(stderr, "parvel-atlas-packer: %s\n", e.what());
        return 1;
    }
    return 0;
}
