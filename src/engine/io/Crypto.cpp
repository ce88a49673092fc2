#include "engine/io/Crypto.h"

// OpenSSL's digest and cipher functions of their own, not EVP's: EVP sets up its
// provider of every algorithm at the first call, 2 MB of memory for a run that needs
// MD5, SHA-1 and AES-256-CBC on a few hundred bytes. These are deprecated in OpenSSL 3
// in favour of EVP, and still there.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <climits>

#include "engine/io/Base64Form.h"

namespace engine {
namespace {

constexpr std::size_t kAesBlock = 16;

// HMAC-SHA1 (RFC 2104) with the key's inner and outer states worked out once, for the
// many rounds of PBKDF2.
class HmacSha1 {
 public:
  explicit HmacSha1(std::span<const std::uint8_t> key) {
    std::uint8_t block[SHA_CBLOCK] = {};
    if (key.size() > SHA_CBLOCK) {
      SHA1(key.data(), key.size(), block);
    } else {
      std::copy(key.begin(), key.end(), block);
    }
    std::uint8_t pad[SHA_CBLOCK];
    for (std::size_t i = 0; i < SHA_CBLOCK; ++i) pad[i] = block[i] ^ 0x36;
    SHA1_Init(&m_Inner);
    SHA1_Update(&m_Inner, pad, SHA_CBLOCK);
    for (std::size_t i = 0; i < SHA_CBLOCK; ++i) pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&m_Outer);
    SHA1_Update(&m_Outer, pad, SHA_CBLOCK);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
  }
  ~HmacSha1() {
    OPENSSL_cleanse(&m_Inner, sizeof m_Inner);
    OPENSSL_cleanse(&m_Outer, sizeof m_Outer);
  }
  HmacSha1(const HmacSha1&) = delete;
  HmacSha1& operator=(const HmacSha1&) = delete;

  // The MAC of the two parts one after the other.
  void Mac(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second,
           std::uint8_t (&out)[SHA_DIGEST_LENGTH]) const {
    SHA_CTX inner = m_Inner;
    SHA1_Update(&inner, first.data(), first.size());
    SHA1_Update(&inner, second.data(), second.size());
    std::uint8_t digest[SHA_DIGEST_LENGTH];
    SHA1_Final(digest, &inner);
    SHA_CTX outer = m_Outer;
    SHA1_Update(&outer, digest, sizeof digest);
    SHA1_Final(out, &outer);
    OPENSSL_cleanse(&inner, sizeof inner);
  }

 private:
  SHA_CTX m_Inner;
  SHA_CTX m_Outer;
};

}  // namespace

Crypto::Md5Digest Crypto::Md5(std::span<const std::uint8_t> data) {
  Md5Digest digest{};
  MD5(data.data(), data.size(), digest.data());
  return digest;
}

Crypto::Sha256Digest Crypto::Sha256(std::span<const std::uint8_t> data) {
  Sha256Digest digest{};
  SHA256(data.data(), data.size(), digest.data());
  return digest;
}

std::optional<Crypto::Bytes> Crypto::RandomBytes(std::size_t count) {
  if (count > INT_MAX) return std::nullopt;
  Bytes bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
  return bytes;
}

std::optional<Crypto::Bytes> Crypto::AesCbcEncrypt(std::span<const std::uint8_t> plain, const AesKey& key,
                                                   const AesIv& iv) {
  AES_KEY schedule;
  if (AES_set_encrypt_key(key.data(), 256, &schedule) != 0) return std::nullopt;
  // PKCS#7: always one to sixteen bytes, each the count of them, in a last block of its
  // own or with the tail of the text.
  const std::size_t whole = plain.size() - plain.size() % kAesBlock;
  std::uint8_t last[kAesBlock];
  const std::size_t tail = plain.size() - whole;
  std::copy(plain.begin() + static_cast<std::ptrdiff_t>(whole), plain.end(), last);
  std::fill(last + tail, last + kAesBlock, static_cast<std::uint8_t>(kAesBlock - tail));
  Bytes output(whole + kAesBlock);
  AesIv chain = iv;
  if (whole > 0) AES_cbc_encrypt(plain.data(), output.data(), whole, &schedule, chain.data(), AES_ENCRYPT);
  AES_cbc_encrypt(last, output.data() + whole, kAesBlock, &schedule, chain.data(), AES_ENCRYPT);
  OPENSSL_cleanse(&schedule, sizeof schedule);
  OPENSSL_cleanse(last, sizeof last);
  return output;
}

std::optional<Crypto::Bytes> Crypto::AesCbcDecrypt(std::span<const std::uint8_t> cipher, const AesKey& key,
                                                   const AesIv& iv) {
  if (cipher.empty() || cipher.size() % kAesBlock != 0) return std::nullopt;
  AES_KEY schedule;
  if (AES_set_decrypt_key(key.data(), 256, &schedule) != 0) return std::nullopt;
  Bytes output(cipher.size());
  AesIv chain = iv;
  AES_cbc_encrypt(cipher.data(), output.data(), cipher.size(), &schedule, chain.data(), AES_DECRYPT);
  OPENSSL_cleanse(&schedule, sizeof schedule);
  const std::size_t padding = output.back();
  bool valid = padding >= 1 && padding <= kAesBlock;
  for (std::size_t i = 1; valid && i <= padding; ++i) valid = output[output.size() - i] == padding;
  if (!valid) {
    OPENSSL_cleanse(output.data(), output.size());
    return std::nullopt;
  }
  output.resize(output.size() - padding);
  return output;
}

Crypto::Bytes Crypto::Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase, std::span<const std::uint8_t> salt,
                                     int iterations, std::size_t length) {
  if (iterations < 1 || length == 0 || length > INT_MAX || passPhrase.size() > INT_MAX || salt.size() > INT_MAX) {
    return {};
  }
  const HmacSha1 mac(passPhrase);
  Bytes output;
  output.reserve(length);
  for (std::uint32_t block = 1; output.size() < length; ++block) {
    // T_i = U_1 ^ ... ^ U_c, where U_1 = PRF(P, S || INT(i)) and U_j = PRF(P, U_j-1).
    const std::uint8_t index[4] = {static_cast<std::uint8_t>(block >> 24), static_cast<std::uint8_t>(block >> 16),
                                   static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block)};
    std::uint8_t u[SHA_DIGEST_LENGTH];
    mac.Mac(salt, index, u);
    std::uint8_t t[SHA_DIGEST_LENGTH];
    std::copy(std::begin(u), std::end(u), t);
    for (int round = 1; round < iterations; ++round) {
      mac.Mac(u, {}, u);
      for (std::size_t i = 0; i < SHA_DIGEST_LENGTH; ++i) t[i] ^= u[i];
    }
    const std::size_t take = std::min<std::size_t>(SHA_DIGEST_LENGTH, length - output.size());
    output.insert(output.end(), t, t + take);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
  }
  return output;
}

std::string Crypto::Base64Encode(std::span<const std::uint8_t> data) {
  // A chunk of whole 3-byte groups keeps every call's length well inside an int.
  constexpr std::size_t kChunk = 3 * 4096;
  std::string text;
  text.reserve((data.size() + 2) / 3 * 4);
  unsigned char encoded[kChunk / 3 * 4 + 1];
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    const std::size_t count = std::min(kChunk, data.size() - at);
    const int written = EVP_EncodeBlock(encoded, data.data() + at, static_cast<int>(count));
    text.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
  }
  return text;
}

std::optional<Crypto::Bytes> Crypto::Base64Decode(std::string_view text) {
  const std::optional<std::size_t> padding = CanonicalBase64Padding(text);
  if (!padding) return std::nullopt;
  constexpr std::size_t kChunk = 4 * 4096;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  unsigned char decoded[kChunk / 4 * 3];
  for (std::size_t at = 0; at < text.size(); at += kChunk) {
    const std::size_t count = std::min(kChunk, text.size() - at);
    const int written =
        EVP_DecodeBlock(decoded, reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(count));
    if (written < 0) return std::nullopt;
    bytes.insert(bytes.end(), decoded, decoded + written);
  }
  // EVP_DecodeBlock writes the padded positions as zero bytes.
  bytes.resize(bytes.size() - *padding);
  return bytes;
}

}  // namespace engine
