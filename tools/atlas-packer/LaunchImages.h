#pragma once

#include <QDir>
#include <QString>

namespace packer {

// Draws the launch pictures listed in a launch configuration: the background stretched over the
// whole picture and the logo centred across, its width a share of the shorter side and its bottom
// edge at a share of the height (the launch dots run below it).
class LaunchImages {
public:
    // Throws std::runtime_error naming the entry or file at fault.
    static void build(const QString& configPath, const QDir& outDir);
};

} // namespace packer
