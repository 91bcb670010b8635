#pragma once
// Caps the size any file of this process may grow to, as a full disk would, until it ends.

#include <signal.h>
#include <sys/resource.h>

namespace sg::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);  // a refused write then fails with EFBIG
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  void Lift() {
    if (lifted_) return;
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
    lifted_ = true;
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_ = nullptr;
  bool lifted_ = false;
};

}  // namespace sg::testing
