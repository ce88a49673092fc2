#include "engine/io/CryptoLibrary.h"

// OpenSSL's digest and cipher functions of their own, not EVP's: EVP sets up its
// provider of every algorithm at the first call, 2 MB of memory for a run that needs
// MD5, SHA-1 and AES-256-CBC on a few hundred bytes. These are deprecated in OpenSSL 3
// in favour of EVP, and still there.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>
#include <openssl/crypto.h>
#include <openssl/md5.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstddef>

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

Crypto::Md5Digest CryptoLibrary::Md5(std::span<const std::uint8_t> data) {
  Crypto::Md5Digest digest{};
  MD5(data.data(), data.size(), digest.data());
  return digest;
}

Crypto::Sha256Digest CryptoLibrary::Sha256(std::span<const std::uint8_t> data) {
  Crypto::Sha256Digest digest{};
  SHA256(data.data(), data.size(), digest.data());
  return digest;
}

bool CryptoLibrary::FillRandom(std::span<std::uint8_t> bytes) {
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

std::optional<Crypto::Bytes> CryptoLibrary::AesCbc(std::span<const std::uint8_t> input, const Crypto::AesKey& key,
                                                   const Crypto::AesIv& iv, bool encrypt) {
  AES_KEY schedule;
  Crypto::AesIv chain = iv;
  if (encrypt) {
    if (AES_set_encrypt_key(key.data(), 256, &schedule) != 0) return std::nullopt;
    // PKCS#7: always one to sixteen bytes, each the count of them, in a last block of its
    // own or with the tail of the text, so the text itself is not copied to be padded.
    const std::size_t whole = input.size() - input.size() % kAesBlock;
    const std::size_t tail = input.size() - whole;
    std::uint8_t last[kAesBlock];
    std::copy(input.begin() + static_cast<std::ptrdiff_t>(whole), input.end(), last);
    std::fill(last + tail, last + kAesBlock, static_cast<std::uint8_t>(kAesBlock - tail));
    Crypto::Bytes output(whole + kAesBlock);
    if (whole > 0) AES_cbc_encrypt(input.data(), output.data(), whole, &schedule, chain.data(), AES_ENCRYPT);
    AES_cbc_encrypt(last, output.data() + whole, kAesBlock, &schedule, chain.data(), AES_ENCRYPT);
    OPENSSL_cleanse(&schedule, sizeof schedule);
    OPENSSL_cleanse(last, sizeof last);
    return output;
  }
  if (AES_set_decrypt_key(key.data(), 256, &schedule) != 0) return std::nullopt;
  Crypto::Bytes output(input.size());
  AES_cbc_encrypt(input.data(), output.data(), input.size(), &schedule, chain.data(), AES_DECRYPT);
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

Crypto::Bytes CryptoLibrary::Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase,
                                            std::span<const std::uint8_t> salt, int iterations, std::size_t length) {
  const HmacSha1 mac(passPhrase);
  Crypto::Bytes output;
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

}  // namespace engine
