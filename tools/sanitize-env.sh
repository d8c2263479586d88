# Sourced before running sanitized programs: every finding fails the run.
_lumeroth_tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# intercept_tls_get_addr=0: clang 14's leak checker misreads the dynamic thread-local blocks of
# the image plugins that glibc 2.36 loads and crashes at exit ("Tracer caught signal 11").
export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Qt, fontconfig and the graphics stack are not instrumented and keep caches for the
# life of the process; their allocations are listed in the suppressions, ours are not.
export LSAN_OPTIONS="suppressions=${_lumeroth_tools}/lsan.supp:print_suppressions=0"
unset _lumeroth_tools
