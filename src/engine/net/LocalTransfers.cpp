/*
 * Finishes transfers without the network: a batch is taken off the caller's list, local files are
 * read into memory, and each transfer is marked done whether it succeeded or failed. A failed read
 * leaves its reason in the transfer's error and does not touch its body.
 */
#include "engine/net/LocalTransfers.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace engine {

void CompleteLocalTransfers(std::vector<WebTransfer*>& local) {
  if (local.empty()) return;
  // Taking the batch out first leaves the caller's list empty, so the next call does not complete
  // the same transfers again.
  const std::vector<WebTransfer*> ready = std::move(local);
  local.clear();
  for (WebTransfer* transfer : ready) {
    if (transfer->kind == WebTransfer::Kind::LocalFile) ReadLocalFile(*transfer);
    transfer->done = true;
  }
}

void ReadLocalFile(WebTransfer& transfer) {
  const std::filesystem::path path(transfer.path);
  std::error_code failure;
  if (!std::filesystem::exists(path, failure)) {
    transfer.error = "cannot read '" + transfer.path + "': " + (failure ? failure.message() : "no such file");
    return;
  }
  if (!std::filesystem::is_regular_file(path, failure)) {
    transfer.error = "cannot read '" + transfer.path + "': not a regular file";
    return;
  }
  const auto size = std::filesystem::file_size(path, failure);
  if (failure) {
    transfer.error = "cannot read '" + transfer.path + "': " + failure.message();
    return;
  }
  if (size > transfer.options.maxBytes) {
    transfer.error =
        "file '" + transfer.path + "' is larger than " + std::to_string(transfer.options.maxBytes) + " bytes";
    return;
  }
  std::ifstream file(path, std::ios::binary);
  // The limit is checked before this allocation, so an oversized file costs no memory; one of
  // exactly maxBytes is still accepted.
  std::string body(static_cast<std::size_t>(size), '\0');
  if (!file.read(body.data(), static_cast<std::streamsize>(body.size()))) {
    transfer.error = "cannot read '" + transfer.path + "': " + std::strerror(errno);
    return;
  }
  transfer.body = std::move(body);
}

}  // namespace engine
