#include "core/catalogue/value_routines.h"

#include <gtest/gtest.h>

#include "core/app/culture.h"
#include "core/catalogue/price_cipher.h"
#include "core/catalogue/xor_file.h"

namespace zunar::catalogue {
namespace {

TEST(Padding, SpaceLeftRightAndRepeat) {
  EXPECT_EQ(spaceL("AB", 4), "  AB");
  EXPECT_EQ(spaceL("ABCDE", 4), "ABCDE");
  EXPECT_EQ(spaceR("AB", 4), "AB  ");
  EXPECT_EQ(spaceR("ABCD", 4), "ABCD");
  EXPECT_EQ(spaceL("", 0), "");
  EXPECT_EQ(StrRepeatChar("ab", 3), "ababab");
  EXPECT_EQ(StrRepeatChar("ab", 0), "");
  EXPECT_EQ(StrRepeatChar("ab", -2), "");
}

TEST(Replace, LeftToRightWithoutRescanning) {
  EXPECT_EQ(replace("a-b-c", "-", "--"), "a--b--c");
  EXPECT_EQ(replace("aaa", "aa", "a"), "aa");      // "aa"+"a": the replaced text is not scanned again
  EXPECT_EQ(replace("abc", "", "x"), "abc");
  EXPECT_EQ(replace("a/b", "/", "\\"), "a\\b");
}

TEST(TervinDate, SplitsByPosition) {
  EXPECT_EQ(TervinDateToZunar("20140131", "-"), "2014-01-31");
  EXPECT_EQ(TervinDateToZunar("20140131", "."), "2014.01.31");
  EXPECT_EQ(TervinDateToZunar("2014", "-"), "2014--");
}

TEST(CodePage, CatalogueTextIsWindows1250InEveryInterfaceLanguage) {
  const std::string utf8 = "Łożysko koła ŻÓŁĆ";
  for (int lcid : {0, 1045, 1033, 1029}) {
    app::SetCurrentCulture(lcid);
    const std::string ansi = Toansi(utf8);
    EXPECT_EQ(ansi.size(), std::string("Lozysko kola ZOLC").size()) << lcid;
    EXPECT_EQ(static_cast<unsigned char>(ansi[0]), 0xA3) << lcid;  // Ł in Windows-1250
    EXPECT_EQ(ToUtf(ansi), utf8) << lcid;
    EXPECT_EQ(ToUtf("Ch\xB3odnica \x9Cwieca"), "Chłodnica świeca") << lcid;
  }
  app::SetCurrentCulture(0);
  EXPECT_EQ(Toansi("日本"), "??");
  EXPECT_EQ(Toansi(std::string("a\xff") + "b"), "a?b");  // a stray byte is not UTF-8
}

TEST(CodePage, Cp852ToWindows1250) {
  // ł is 0x88 in CP852 and 0xB3 in Windows-1250; ą is 0xA5 and 0xB9.
  EXPECT_EQ(CP852toWin1250("\x88\xA5x"), "\xB3\xB9x");
}

TEST(CurrentLang, CzechIsReportedAsCz) {
  app::SetCurrentCulture(1029);
  EXPECT_EQ(CurrentLang(), "CZ");
  app::SetCurrentCulture(0);
  EXPECT_EQ(CurrentLang(), "PL");
}

TEST(PriceCipher, DecipherShiftsByKeyDigitsAndInverts) {
  // Key characters below '0' shift up; '5' shifts down by 5.
  EXPECT_EQ(GronsfeldDecipher("6", "5"), "1");
  EXPECT_EQ(GronsfeldDecipher("1", "/"), "2");
  const std::string key = "9%0z5/1234";
  const std::string text = "  1234.56 \xff\x01";
  EXPECT_EQ(GronsfeldDecipher(GronsfeldEncipher(text, key), key), text);
}

TEST(PriceCipher, De3332541ReadsTheDecipheredNumber) {
  ASSERT_EQ(PriceKey(), kDefaultPriceKey);
  EXPECT_DOUBLE_EQ(DE3332541(EncipherPrice(123.45, kDefaultPriceKey)), 123.45);
  EXPECT_DOUBLE_EQ(DE3332541(GronsfeldEncipher("               ", kDefaultPriceKey)), 0);  // blank
  EXPECT_DOUBLE_EQ(DE3332541(GronsfeldEncipher("12,50", kDefaultPriceKey)), 0);  // not a number
  EXPECT_DOUBLE_EQ(DE3332541(GronsfeldEncipher("  7.5  ", kDefaultPriceKey)), 7.5);
  EXPECT_DOUBLE_EQ(DE3332541(""), 0);
}

TEST(PriceCipher, InstallationKeyMustBeTenPrintableCharacters) {
  EXPECT_FALSE(SetPriceKey("123"));
  EXPECT_FALSE(SetPriceKey(std::string("12345678\x01", 10)));
  EXPECT_TRUE(SetPriceKey("0000000000"));
  EXPECT_DOUBLE_EQ(DE3332541("12.5"), 12.5);  // the zero key leaves the text as it is
  EXPECT_TRUE(SetPriceKey(kDefaultPriceKey));
}

TEST(XorKey, AccountTextGoesThroughTheAnsiCodePage) {
  EXPECT_EQ(XorKeyFromAccountText("abc"), "abc");
  // ł -> 0xB3 in Windows-1250 -> U+0142 -> low byte 0x42; a character the code page lacks -> '?'.
  EXPECT_EQ(XorKeyFromAccountText("ł"), "\x42");
  EXPECT_EQ(XorKeyFromAccountText("a日"), "a?");
}

}  // namespace
}  // namespace zunar::catalogue
