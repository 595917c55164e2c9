#pragma once

#include <QString>

#include <stdexcept>

namespace packer {

// The tool stops at the first problem; main() prints it and exits with a failure.
[[noreturn]] inline void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace packer
