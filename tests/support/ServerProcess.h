#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// The real leaderboard server (numrise-server) as a child process on 127.0.0.1, over a
// SQLite file of the test's. Port 0 takes a free port, which the server's first line
// names; a later Start on the same port and file is the same server back after a stop.
class ServerProcess {
 public:
  explicit ServerProcess(std::filesystem::path database) : m_Database(std::move(database)) {}
  ~ServerProcess() { Stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // False when the server did not start and say where it listens.
  bool Start(std::uint16_t port = 0) {
    int pipe[2];
    if (::pipe(pipe) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string database = "sqlite:" + m_Database.string();
    std::vector<std::string> args = {NUMRISE_SERVER, "--listen", listen, "--database", database, "--threads", "2"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&m_Pid, NUMRISE_SERVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
      ::close(pipe[0]);
      m_Pid = -1;
      return false;
    }
    FILE* out = ::fdopen(pipe[0], "r");
    char line[512] = {};
    const bool said = std::fgets(line, sizeof line, out) != nullptr;
    std::fclose(out);
    // "numrise-server: listening on 127.0.0.1:PORT, scores in ..."
    const std::string text = said ? line : "";
    const std::string marker = "listening on 127.0.0.1:";
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
      Stop();
      return false;
    }
    m_Port = static_cast<std::uint16_t>(std::stoi(text.substr(at + marker.size())));
    return true;
  }

  void Stop() {
    if (m_Pid <= 0) return;
    ::kill(m_Pid, SIGTERM);
    int status = 0;
    ::waitpid(m_Pid, &status, 0);
    m_Pid = -1;
  }

  std::uint16_t port() const { return m_Port; }
  std::string Host() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

 private:
  std::filesystem::path m_Database;
  pid_t m_Pid = -1;
  std::uint16_t m_Port = 0;
};

}  // namespace testsupport
