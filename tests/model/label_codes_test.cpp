/*
 * Checks the text form of part and remainder codes and that parsing reads it back. A part code
 * prints as K, then the first number padded to four digits, the next two padded to two digits and
 * the last one unpadded; larger values are printed whole.
 */
#include <gtest/gtest.h>

#include "label_codes.h"

using namespace Vardel;

TEST(LabelCodes, PartCodesReadBackAndOtherTextIsRefused) {
    EXPECT_EQ(PartCodeText({12, 3, 5, 2}), "K0012-03-05-2");
    EXPECT_EQ(PartCodeText({123456, 12, 105, 40}), "K123456-12-105-40");
    const struct {
        const char* typed;
        std::optional<PartCode> code;
    } cases[] = {
        {"K0012-03-05-2", PartCode{12, 3, 5, 2}},
        {" k0012-03-05-2\r\n", PartCode{12, 3, 5, 2}},  // as a scanner may type it
        {"K0000-01-01-1", PartCode{0, 1, 1, 1}},
        {"K0012-03-05-0", std::nullopt},  // pieces count from 1
        {"K0012-03-05", std::nullopt},
        {"K0012-03-05-2-1", std::nullopt},
        {"K0012--05-2", std::nullopt},
        {"K12-3-x-2", std::nullopt},
        {"0012-03-05-2", std::nullopt},
        {"K9999999999-1-1-1", std::nullopt},  // out of range
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsePartCode(c.typed), c.code) << c.typed;
    }
    EXPECT_EQ(ParseRemainderCode(RemainderCodeText(137)), 137);
    EXPECT_EQ(ParseRemainderCode(" 42\n"), 42);
    // Remainder codes are refused when empty, zero, negative, partly non-digit, in part-code form
    // or out of range.
    for (const char* wrong : {"", "0", "-3", "12a", "K0012-03-05-2", "99999999999"}) {
        EXPECT_EQ(ParseRemainderCode(wrong), std::nullopt) << wrong;
    }
}
