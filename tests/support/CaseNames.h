#pragma once

// Readable, stable names for the cases of a parameterised test, made from what each case is
// about, so `ctest -R` and `--rerun-failed` can pick them:
//
//   INSTANTIATE_TEST_SUITE_P(Addresses, EmailTest, ::testing::ValuesIn(cases),
//       [](const auto& info) { return test::caseName(info.index, info.param.address); });

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace test {

// The text with every run of other characters than letters and digits made one underscore,
// then the case's place in its table, which keeps equal texts apart: "priya@example.in" at 3
// gives "priya_example_in_n3", an empty text at 4 gives "empty_n4".
inline std::string caseName(std::size_t index, std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    if (out.empty())
        out = "empty";
    if (out.back() != '_')
        out += '_';
    return out + 'n' + std::to_string(index);
}

} // namespace test
