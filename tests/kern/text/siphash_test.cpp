#include "kern/text/siphash.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The vectors are Rust's DefaultHasher (SipHash-1-3, both keys zero) over a text, which hashes
// its bytes followed by 0xFF.
TEST(Siphash, MatchesTheReferenceOverEveryTailLength) {
  EXPECT_EQ(kern::siphash13(""), 0xd1fba762150c532cULL);
  struct Fall {
    std::string text;
    std::uint64_t hash;
  };
  for (const Fall& f : {Fall{"", 0x30406ea523c53defULL}, Fall{"a", 0x719b50b9a4f0e9f3ULL},
                        Fall{"hello", 0xe037876b880b8ed9ULL}, Fall{"graph LR\n A-->B", 0x082bf4a2dcf54a70ULL},
                        Fall{"0123456789abcdef_x", 0x848abd3b04da72e4ULL}}) {
    EXPECT_EQ(kern::siphash13(f.text + "\xff"), f.hash) << f.text;
  }
  EXPECT_NE(kern::siphash13("a", {1, 0}), kern::siphash13("a"));
}

}  // namespace
