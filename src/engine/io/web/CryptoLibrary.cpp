// The browser's cryptography: MD5, SHA-256, SHA-1 for PBKDF2, and AES-256-CBC from the
// audited noble libraries (@noble/hashes, @noble/ciphers) that the page loads before the
// game starts, secure random bytes from the browser itself. The same bytes in give the
// same bytes out as OpenSSL on the desktop, which is what lets a store written by one
// build be read by the other.
#include "engine/io/CryptoLibrary.h"

#include <emscripten.h>

namespace engine {
namespace {

constexpr std::size_t kAesBlock = 16;

EM_JS(int, NobleMd5, (const std::uint8_t* data, int size, std::uint8_t* digest), {
  if (!globalThis.numriseCrypto) return 0;
  HEAPU8.set(numriseCrypto.md5(HEAPU8.slice(data, data + size)), digest);
  return 1;
});

EM_JS(int, NobleSha256, (const std::uint8_t* data, int size, std::uint8_t* digest), {
  if (!globalThis.numriseCrypto) return 0;
  HEAPU8.set(numriseCrypto.sha256(HEAPU8.slice(data, data + size)), digest);
  return 1;
});

// The browser hands out at most 65536 bytes a call.
EM_JS(int, BrowserRandomBytes, (std::uint8_t* output, int size), {
  try {
    for (let at = 0; at < size; at += 65536)
      crypto.getRandomValues(HEAPU8.subarray(output + at, output + Math.min(size, at + 65536)));
    return 1;
  } catch (e) {
    return 0;
  }
});

// Answers the length written to output (input length + one block at most), or -1 when the
// input does not decrypt (bad length or padding) or the library is missing.
EM_JS(int, NobleAesCbc, (const std::uint8_t* input, int size, const std::uint8_t* key, const std::uint8_t* iv,
                         int encrypt, std::uint8_t* output), {
  if (!globalThis.numriseCrypto) return -1;
  try {
    const cipher = numriseCrypto.cbc(HEAPU8.slice(key, key + 32), HEAPU8.slice(iv, iv + 16));
    const data = HEAPU8.slice(input, input + size);
    const result = encrypt ? cipher.encrypt(data) : cipher.decrypt(data);
    HEAPU8.set(result, output);
    return result.length;
  } catch (e) {
    return -1;
  }
});

EM_JS(int, NoblePbkdf2Sha1, (const std::uint8_t* pass, int passSize, const std::uint8_t* salt, int saltSize,
                             int iterations, std::uint8_t* output, int length), {
  if (!globalThis.numriseCrypto) return 0;
  try {
    const key = numriseCrypto.pbkdf2(numriseCrypto.sha1, HEAPU8.slice(pass, pass + passSize),
                                      HEAPU8.slice(salt, salt + saltSize), {c : iterations, dkLen : length});
    HEAPU8.set(key, output);
    return 1;
  } catch (e) {
    return 0;
  }
});

int SizeOf(std::span<const std::uint8_t> bytes) { return static_cast<int>(bytes.size()); }

}  // namespace

Crypto::Md5Digest CryptoLibrary::Md5(std::span<const std::uint8_t> data) {
  Crypto::Md5Digest digest{};
  NobleMd5(data.data(), SizeOf(data), digest.data());
  return digest;
}

Crypto::Sha256Digest CryptoLibrary::Sha256(std::span<const std::uint8_t> data) {
  Crypto::Sha256Digest digest{};
  NobleSha256(data.data(), SizeOf(data), digest.data());
  return digest;
}

bool CryptoLibrary::FillRandom(std::span<std::uint8_t> bytes) {
  return BrowserRandomBytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

std::optional<Crypto::Bytes> CryptoLibrary::AesCbc(std::span<const std::uint8_t> input, const Crypto::AesKey& key,
                                                   const Crypto::AesIv& iv, bool encrypt) {
  Crypto::Bytes output(input.size() + kAesBlock);
  const int written = NobleAesCbc(input.data(), static_cast<int>(input.size()), key.data(), iv.data(),
                                  encrypt ? 1 : 0, output.data());
  if (written < 0) return std::nullopt;
  output.resize(static_cast<std::size_t>(written));
  return output;
}

Crypto::Bytes CryptoLibrary::Pbkdf2HmacSha1(std::span<const std::uint8_t> passPhrase,
                                            std::span<const std::uint8_t> salt, int iterations, std::size_t length) {
  Crypto::Bytes output(length);
  if (!NoblePbkdf2Sha1(passPhrase.data(), SizeOf(passPhrase), salt.data(), SizeOf(salt), iterations, output.data(),
                       static_cast<int>(length))) {
    return {};
  }
  return output;
}

}  // namespace engine
