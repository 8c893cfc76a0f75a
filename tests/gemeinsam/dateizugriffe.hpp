#pragma once
// Which paths a piece of code hands to the kernel: the code runs in a child process that the
// test traces (ptrace, x86-64 Linux), and every path of a status, open, access or link call is
// recorded. A check whose outcome is the same either way ("the name is refused") shows here
// whether the file was looked at before it was refused.
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testhilfe {

#if defined(__x86_64__)

namespace dateizugriffe_intern {

// The register that carries the path, for the calls that take one.
inline const unsigned long long* pfadregister(const user_regs_struct& r) {
  switch (r.orig_rax) {
    case SYS_stat: case SYS_lstat: case SYS_open: case SYS_access: case SYS_readlink: return &r.rdi;
    case SYS_newfstatat: case SYS_openat: case SYS_statx: case SYS_faccessat: case SYS_readlinkat:
    case SYS_faccessat2: return &r.rsi;
    default: return nullptr;
  }
}

inline std::string text_des_kindes(pid_t kind, unsigned long long adresse) {
  char puffer[4096];
  iovec hier{puffer, sizeof puffer}, dort{reinterpret_cast<void*>(adresse), sizeof puffer};
  const ssize_t n = process_vm_readv(kind, &hier, 1, &dort, 1, 0);
  if (n <= 0) return {};
  return std::string(puffer, strnlen(puffer, static_cast<std::size_t>(n)));
}

}  // namespace dateizugriffe_intern

// Nothing when the code cannot be traced here (tracing forbidden in a container, say).
inline std::optional<std::vector<std::string>> dateizugriffe(const std::function<void()>& code) {
  const pid_t kind = fork();
  if (kind < 0) return std::nullopt;
  if (kind == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
    raise(SIGSTOP);
    code();
    _exit(0);
  }
  int status = 0;
  if (waitpid(kind, &status, 0) != kind || !WIFSTOPPED(status)) return std::nullopt;
  ptrace(PTRACE_SETOPTIONS, kind, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  std::vector<std::string> pfade;
  bool eintritt = true;
  int signal = 0;
  while (ptrace(PTRACE_SYSCALL, kind, nullptr, signal) == 0 && waitpid(kind, &status, 0) == kind) {
    signal = 0;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal = WSTOPSIG(status);
      continue;
    }
    user_regs_struct register_{};
    if (eintritt && ptrace(PTRACE_GETREGS, kind, nullptr, &register_) == 0)
      if (const auto* pfad = dateizugriffe_intern::pfadregister(register_))
        pfade.push_back(dateizugriffe_intern::text_des_kindes(kind, *pfad));
    eintritt = !eintritt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return pfade;
}

#else

inline std::optional<std::vector<std::string>> dateizugriffe(const std::function<void()>&) { return std::nullopt; }

#endif

}  // namespace testhilfe
