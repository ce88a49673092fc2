/*
 * Checks hashing, random bytes, comparison, hex, key derivation, AES-CBC and Base64 in Crypto
 * against known answers and by round trips. Binary values are written as hex text: Hex and
 * HexArray turn it into inputs, and ToHex turns results back so that a failure prints readably.
 * The AES tests share one key and one IV. Input that must be refused is checked as an answer
 * without a value, which is kept apart from a valid empty result.
 */
#include "engine/io/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Crypto;

// value() throws when FromHex refuses the text, so a mistyped vector stops the test instead of
// passing as empty input.
Crypto::Bytes Hex(std::string_view text) { return Crypto::FromHex(text).value(); }

// The text must decode to at most N bytes, since the copy is bounded by the source alone. Shorter
// text would leave zeros at the end.
template <std::size_t N>
std::array<std::uint8_t, N> HexArray(std::string_view text) {
  const auto bytes = Hex(text);
  std::array<std::uint8_t, N> result{};
  std::copy(bytes.begin(), bytes.end(), result.begin());
  return result;
}

// Sixty-four digits make the 32 bytes of an AES-256 key; the IV's thirty-two digits make one
// 16-byte block.
const auto kNistKey = HexArray<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const auto kNistIv = HexArray<16>("000102030405060708090a0b0c0d0e0f");

TEST(Crypto, Md5MatchesTheReferenceDigests) {
  EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Eighty characters run past MD5's 64-byte block, so state has to carry over from one block to
  // the next.
  EXPECT_EQ(Crypto::Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
}

TEST(Crypto, Sha256MatchesTheReferenceDigests) {
  const auto sha256 = [](std::string_view text) { return Crypto::ToHex(Crypto::Sha256(Crypto::BytesOf(text))); };
  EXPECT_EQ(sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The next text has 56 bytes: with the marker byte and the 8-byte length it needs 65, one more
  // than a block holds, so the padding spills into a second block.
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Crypto, RandomBytesDifferEveryCall) {
  const auto a = Crypto::RandomBytes(32);
  const auto b = Crypto::RandomBytes(32);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 32u);
  EXPECT_NE(*a, *b);
  // Asking for nothing succeeds with an empty result; it is not reported as a failure.
  EXPECT_EQ(Crypto::RandomBytes(0), Crypto::Bytes{});
}

TEST(Crypto, EqualInConstantTimeComparesWholeStrings) {
  EXPECT_TRUE(Crypto::EqualInConstantTime(Crypto::BytesOf("secret"), Crypto::BytesOf("secret")));
  EXPECT_TRUE(Crypto::EqualInConstantTime(Crypto::BytesOf(""), Crypto::BytesOf("")));
  // The differences sit in the last byte, then the first, then only in the length, so a comparison
  // that skipped either end or stopped at the shorter text would be caught.
  EXPECT_FALSE(Crypto::EqualInConstantTime(Crypto::BytesOf("secret"), Crypto::BytesOf("secreT")));
  EXPECT_FALSE(Crypto::EqualInConstantTime(Crypto::BytesOf("Secret"), Crypto::BytesOf("secret")));
  EXPECT_FALSE(Crypto::EqualInConstantTime(Crypto::BytesOf("secret"), Crypto::BytesOf("secret2")));
  EXPECT_FALSE(Crypto::EqualInConstantTime(Crypto::BytesOf(""), Crypto::BytesOf("a")));
}

TEST(Crypto, HexReadsBothCasesAndRefusesOddOrForeignText) {
  EXPECT_EQ(Crypto::ToHex(Hex("00ff7A")), "00ff7a");
  // Empty text is valid hex for no bytes, unlike the refusals below, which hold no value.
  EXPECT_EQ(Crypto::FromHex(""), Crypto::Bytes{});
  EXPECT_FALSE(Crypto::FromHex("abc"));
  EXPECT_FALSE(Crypto::FromHex("0g"));
  // The length is even, so it is the space that is refused; a lenient number parser would skip it
  // and read 0.
  EXPECT_FALSE(Crypto::FromHex(" 0"));
}

TEST(Crypto, Pbkdf2MatchesTheRfc6070Vectors) {
  struct Case {
    std::string pass, salt;
    int iterations;
    std::string expected;
  };
  // The explicit lengths 9 and 5 keep the zero bytes inside the password and the salt, where a
  // plain literal would end at the first one.
  const std::vector<Case> cases = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
      // A passphrase longer than a SHA-1 block is hashed to make the HMAC key; the output
      // runs over three blocks.
      {"The passphrase is longer than one SHA-1 block of sixty-four bytes, so HMAC hashes it first", "salt", 3,
       "fa055e245e08086c7f0065b471314e5d327fae12b04e66cd19692f22dde11e4b42c5a32b1d693c69f4a2472e2c"},
      {"", "", 2, "620c000a06fed9c10bca11516b3ac0228d671700"},
  };
  for (const Case& c : cases) {
    // Two hex digits make one byte, so the expected text also sets the output length: 50 digits
    // ask for 25 bytes, more than one 20-byte SHA-1 digest, and 32 digits ask for 16, less than
    // one.
    const auto derived =
        Crypto::Pbkdf2HmacSha1(Crypto::BytesOf(c.pass), Crypto::BytesOf(c.salt), c.iterations, c.expected.size() / 2);
    EXPECT_EQ(Crypto::ToHex(derived), c.expected) << c.pass << " x" << c.iterations;
  }
}

TEST(Crypto, Pbkdf2LongerOutputContinuesTheSameStream) {
  const auto pass = Crypto::BytesOf("pass");
  const auto salt = Crypto::BytesOf("salt8byt");
  const auto shortOut = Crypto::Pbkdf2HmacSha1(pass, salt, 1000, 16);
  // 48 bytes take three SHA-1 digests (20 + 20 + 8) and 16 bytes take part of one. The requested
  // length must not influence the bytes themselves.
  const auto longOut = Crypto::Pbkdf2HmacSha1(pass, salt, 1000, 48);
  ASSERT_EQ(longOut.size(), 48u);
  EXPECT_TRUE(std::equal(shortOut.begin(), shortOut.end(), longOut.begin()));
  // An iteration count of zero is answered with an empty result.
  EXPECT_TRUE(Crypto::Pbkdf2HmacSha1(pass, salt, 0, 16).empty());
}

TEST(Crypto, AesMatchesTheNistVectorAndPadsAWholeBlock) {
  const auto cipher = Crypto::AesCbcEncrypt(Hex("6bc1bee22e409f96e93d7e117393172a"), kNistKey, kNistIv);
  ASSERT_TRUE(cipher);
  // The NIST block, then the padding block that PKCS#7 adds to a whole block of input.
  EXPECT_EQ(Crypto::ToHex(*cipher), "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0");
  // Empty input still yields one block, made of padding alone, so a cipher text is never empty.
  const auto empty = Crypto::AesCbcEncrypt({}, kNistKey, kNistIv);
  ASSERT_TRUE(empty);
  EXPECT_EQ(Crypto::ToHex(*empty), "7e9248e5d829ca7593f0c549db2f5b8c");
}

TEST(Crypto, AesRoundTripsEveryLengthAroundTheBlockSize) {
  for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
    Crypto::Bytes plain(length);
    // 37 is odd, so the byte values repeat only after 256 steps and blocks that were swapped or
    // repeated would show.
    for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const auto cipher = Crypto::AesCbcEncrypt(plain, kNistKey, kNistIv);
    ASSERT_TRUE(cipher);
    // Padding adds 1 to 16 bytes: 15 bytes become 16, while 16 and 17 both become 32.
    EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
    EXPECT_EQ(Crypto::AesCbcDecrypt(*cipher, kNistKey, kNistIv), plain) << length;
  }
}

TEST(Crypto, AesDecryptRefusesBadLengthsAndBadPadding) {
  // One block whose plain text ends in a zero byte: as a last block its padding is wrong.
  Crypto::Bytes block(16, 'A');
  block.back() = 0;
  auto cipher = Crypto::AesCbcEncrypt(block, kNistKey, kNistIv).value();
  // Encryption gave 32 bytes; dropping the padding block leaves the zero byte as the padding
  // count, which PKCS#7 allows only from 1 to 16.
  cipher.resize(16);
  EXPECT_FALSE(Crypto::AesCbcDecrypt(cipher, kNistKey, kNistIv));
  // Neither nothing at all nor a length off the 16-byte grid can come from the encryption, so
  // these are refused whatever the key.
  EXPECT_FALSE(Crypto::AesCbcDecrypt({}, kNistKey, kNistIv));
  EXPECT_FALSE(Crypto::AesCbcDecrypt(Crypto::Bytes(15, 1), kNistKey, kNistIv));
  EXPECT_FALSE(Crypto::AesCbcDecrypt(Crypto::Bytes(17, 1), kNistKey, kNistIv));
  // Another key: the padding almost never checks out, and never gives the plain text.
  auto otherKey = kNistKey;
  otherKey[0] ^= 1;
  const auto good = Crypto::AesCbcEncrypt(Crypto::BytesOf("some value"), kNistKey, kNistIv).value();
  const auto wrong = Crypto::AesCbcDecrypt(good, otherKey, kNistIv);
  EXPECT_NE(wrong, Crypto::Bytes(Crypto::BytesOf("some value").begin(), Crypto::BytesOf("some value").end()));
}

TEST(Crypto, Base64MatchesRfc4648AndRoundTripsLongInput) {
  // The lengths leave one, two or no bytes over after groups of three, which gives two, one or no
  // "=" signs. The last case reaches the "/" of the alphabet.
  const std::vector<std::pair<std::string, std::string>> cases = {{"", ""},
                                                                  {"f", "Zg=="},
                                                                  {"fo", "Zm8="},
                                                                  {"foo", "Zm9v"},
                                                                  {"foob", "Zm9vYg=="},
                                                                  {"foobar", "Zm9vYmFy"},
                                                                  {"\xff\xfe\xfd", "//79"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Crypto::Base64Encode(Crypto::BytesOf(plain)), encoded);
    const auto decoded = Crypto::Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
  }
  // Longer than one internal chunk, and not a multiple of three.
  Crypto::Bytes big(50001);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const std::string text = Crypto::Base64Encode(big);
  // Some encoders wrap long output into lines; this one has to stay a single line.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Crypto::Base64Decode(text), big);
}

TEST(Crypto, Base64DecodeAcceptsOnlyTheCanonicalForm) {
  // Besides wrong lengths, spaces and misplaced "=", this covers unused bits that are not zero:
  // "Zg==" is the one form of "f", and "Zh==" differs only in bits that would be thrown away.
  // "Zm-_" uses the URL alphabet, and the last entry is four non-ASCII bytes.
  for (const std::string_view text : {"Zg=", "Zg", "Zg==\n", " Zg==", "Zm 9v", "Zg=a",
                                      "=Zg=", "Z===", "====", "Zm9v====", "Zh==", "Zm9=", "Zm-_", "\xc3\xa9\xc3\xa9"}) {
    EXPECT_FALSE(Crypto::Base64Decode(text)) << text;
  }
}

}  // namespace
