# Fails when a source file uses a C library or POSIX name without including the header that declares
# it, itself or through its own header (foo.cpp and foo.h count as one). Such a name that arrives
# through some other header builds today and breaks on the next C library update that tidies its
# headers, as it once did.
# Run as: cmake -DROOT=<source dir> [-DFOLDERS=<folders>] -P CheckSystemIncludes.cmake
cmake_minimum_required(VERSION 3.24)

# Each rule: a name for the message, the headers any one of which declares the names, and a regular
# expression for the names. Calls are matched as a name followed by "(", not after ".", "->" or a
# scope other than the global one, so members and std:: functions of the same name do not count.
set(call_prefix "([^A-Za-z0-9_.>:]|[^A-Za-z0-9_]::)")
# Names that are also common member functions (a widget's close() and raise()) count only as ::name(.
set(global_prefix "[^A-Za-z0-9_]::")
set(word_prefix "[^A-Za-z0-9_]")

set(rules fcntl unistd stat mman wait signal mount sched resource dirent errno cstring cstdio file)

set(fcntl_headers "fcntl.h")
set(fcntl_regex "${word_prefix}(O_(RDONLY|WRONLY|RDWR|CREAT|EXCL|TRUNC|CLOEXEC|NOFOLLOW|DIRECTORY|APPEND|NONBLOCK|PATH|TMPFILE)|AT_(FDCWD|SYMLINK_NOFOLLOW|REMOVEDIR|EMPTY_PATH)|F_(GETFL|SETFL|GETFD|SETFD|OFD_SETLKW?|SETLKW?|GETLK)|FD_CLOEXEC)[^A-Za-z0-9_]|${call_prefix}(openat|fcntl|posix_fallocate|fallocate|renameat2?)\\(|${global_prefix}open\\(")

set(unistd_headers "unistd.h")
set(unistd_regex "${word_prefix}(STD(IN|OUT|ERR)_FILENO|_SC_[A-Z_]+)[^A-Za-z0-9_]|${call_prefix}(pread|pwrite|unlink|unlinkat|fsync|fdatasync|ftruncate|lseek|getpid|getppid|getuid|geteuid|isatty|sysconf|_exit|fork|pipe|pipe2|dup|dup2|faccessat|linkat|symlink|symlinkat|readlink|readlinkat|rmdir|alarm|chdir|getcwd|fchown|chown)\\(|${global_prefix}(close|read|write|link|access)\\(")

set(stat_headers "sys/stat.h")
set(stat_regex "${word_prefix}(S_IS(REG|DIR|LNK|FIFO|CHR|BLK|SOCK|VTX)|S_I[RWX](USR|GRP|OTH)|S_IFMT|struct stat)[^A-Za-z0-9_]|${call_prefix}(stat|lstat|fstat|fstatat|mkdir|mkdirat|chmod|fchmod|fchmodat|umask)\\(")

set(mman_headers "sys/mman.h")
set(mman_regex "${word_prefix}(MAP_[A-Z_]+|MADV_[A-Z_]+|PROT_[A-Z]+|MREMAP_[A-Z]+)[^A-Za-z0-9_]|${call_prefix}(mmap|munmap|mremap|madvise|mprotect|mlock)\\(")

set(wait_headers "sys/wait.h")
set(wait_regex "${word_prefix}(WIFEXITED|WEXITSTATUS|WIFSIGNALED|WTERMSIG|WNOHANG)[^A-Za-z0-9_]|${call_prefix}waitpid\\(|${global_prefix}wait\\(")

set(signal_headers "signal.h;csignal")
set(signal_regex "${word_prefix}(SIG(TERM|HUP|INT|KILL|XFSZ|PIPE|CHLD|ALRM|USR1|USR2|SEGV|ABRT)|SIG_(IGN|DFL)|struct sigaction|sig_atomic_t)[^A-Za-z0-9_]|${call_prefix}(sigaction|sigemptyset|sigaddset|sigprocmask)\\(|${global_prefix}(kill|raise)\\(")

set(mount_headers "sys/mount.h")
set(mount_regex "${word_prefix}MS_(BIND|RDONLY|REMOUNT|PRIVATE|REC|NOSUID)[^A-Za-z0-9_]|${call_prefix}(mount|umount|umount2)\\(")

set(sched_headers "sched.h")
set(sched_regex "${word_prefix}(CLONE_NEW[A-Z]+|CPU_(COUNT|ZERO|SET|ISSET)|cpu_set_t)[^A-Za-z0-9_]|${call_prefix}(unshare|sched_getaffinity|sched_setaffinity)\\(")

set(resource_headers "sys/resource.h")
set(resource_regex "${word_prefix}(RLIMIT_[A-Z]+|RLIM_INFINITY|struct rlimit)[^A-Za-z0-9_]|${call_prefix}(setrlimit|getrlimit)\\(")

set(dirent_headers "dirent.h")
set(dirent_regex "${word_prefix}(DT_(DIR|REG|LNK|UNKNOWN)|struct dirent)[^A-Za-z0-9_]|${call_prefix}(opendir|fdopendir|readdir|closedir|dirfd)\\(")

set(errno_headers "cerrno;errno.h")
set(errno_regex "${word_prefix}(errno|E(NOENT|EXIST|ACCES|PERM|INTR|NOSPC|ISDIR|NOTDIR|LOOP|AGAIN|XDEV|BADF|INVAL|NOMEM|ROFS|FBIG|NAMETOOLONG|WOULDBLOCK|NOTEMPTY|DQUOT|IO|MFILE|NOSYS|OPNOTSUPP))[^A-Za-z0-9_]")

set(cstring_headers "cstring;string.h")
set(cstring_regex "${call_prefix}(memcpy|memmove|memcmp|memset|memchr|memrchr|strlen|strcmp|strncmp|strchr|strerror|strerror_r|strsignal)\\(")

set(cstdio_headers "cstdio;stdio.h")
set(cstdio_regex "${word_prefix}(stdout|stderr|stdin|FILE)[^A-Za-z0-9_]|${call_prefix}(printf|fprintf|snprintf|fputs|fputc|fwrite|fflush|fopen|fclose|fread|perror|puts|putchar)\\(")

set(file_headers "sys/file.h")
set(file_regex "${word_prefix}LOCK_(EX|SH|NB|UN)[^A-Za-z0-9_]|${call_prefix}flock\\(")

if(NOT DEFINED FOLDERS)
  set(FOLDERS app bench cli cmake core dialogs fuzz tests widgets)
endif()
set(faults "")

# The text of a file without its comments and string literals, led by a blank so that a name at the
# very start still has a character before it.
function(read_code file out)
  file(READ "${file}" text)
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

function(includes_any text headers out)
  foreach(header IN LISTS headers)
    string(REPLACE "." "\\." pattern "${header}")
    if(text MATCHES "#[ \t]*include[ \t]*<${pattern}>")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    read_code("${file}" code)
    # A source file may rely on what its own header includes.
    set(own_includes "${code}")
    if(file MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" ".h" pair "${file}")
      if(EXISTS "${pair}")
        read_code("${pair}" pair_code)
        string(APPEND own_includes "${pair_code}")
      endif()
    endif()
    foreach(rule IN LISTS rules)
      if(code MATCHES "${${rule}_regex}")
        set(used "${CMAKE_MATCH_0}")
        includes_any("${own_includes}" "${${rule}_headers}" found)
        if(NOT found)
          file(RELATIVE_PATH shown "${ROOT}" "${file}")
          string(REGEX REPLACE "^[^A-Za-z_:]+|[^A-Za-z0-9_(]+$" "" used "${used}")
          list(JOIN ${rule}_headers " or " wanted)
          list(APPEND faults "${shown}: uses ${used} without including <${wanted}>")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "Include what you use: a name arrives through another header:\n  ${shown}")
endif()
