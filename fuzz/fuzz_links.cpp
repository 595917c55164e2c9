// Arbitrary text into the link grammar, the rupee grouping and the number conversions.
#include "dravik/model/vo/ItemVO.h"
#include "dravik/model/vo/LinkNavigationVO.h"
#include "dravik/util/CurrencyUtils.h"
#include "dravik/util/JsonConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace dravik;

namespace {
// Writes to a volatile object must be carried out, so adding results here keeps the compiler from
// dropping the calls under test.
volatile std::size_t sink;
}

// The same bytes serve twice: first as text, then, if there are enough of them, as raw numbers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Invalid UTF-8 becomes replacement characters, so any input gives a usable string.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    LinkNavigationVO link;
    link.parseString(text);
    sink = sink + static_cast<std::size_t>(link.navigationTarget.size() + link.additionalData.size() + link.brand.size());

    sink = sink + static_cast<std::size_t>(CurrencyUtils::rupeeFormat(text).size());
    const double number = JsonConvert::textToNumber(text);
    sink = sink + static_cast<std::size_t>(JsonConvert::doubleToInt32(number));
    sink = sink + static_cast<std::size_t>(JsonConvert::numberText(number).size());

    // Needs 8 + 2 * 4 = 16 bytes; shorter inputs stop at the text checks.
    if (size >= sizeof(double) + 2 * sizeof(std::int32_t)) {
        double raw;
        std::int32_t screen;
        std::int32_t texture;
        // Copied because data may be unaligned; any bit pattern can arrive, including NaN and
        // infinities.
        std::memcpy(&raw, data, sizeof raw);
        std::memcpy(&screen, data + sizeof raw, sizeof screen);
        std::memcpy(&texture, data + sizeof raw + sizeof screen, sizeof texture);
        sink = sink + static_cast<std::size_t>(JsonConvert::doubleToInt32(raw));
        sink = sink + static_cast<std::size_t>(JsonConvert::numberText(raw).size());
        sink = sink + static_cast<std::size_t>(ItemVO::calculateZoomFactor(screen, texture) > 0);
    }
    return 0;
}
