// Only in a sanitizer build, in every program with the window: the leak
// check records where memory was taken with the full unwinder. The GL driver
// that the window loads (and unloads again at the end) is built without
// frame pointers, so the fast unwinder stops inside it, and its one-time
// allocations could not be traced to a library that tools/leak-suppressions.txt
// names. The headless programs and the soak keep the fast unwinder.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "fast_unwind_on_malloc=0"; }
