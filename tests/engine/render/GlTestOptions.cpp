// The GL test program talks to Mesa and SDL, which keep allocations until exit by design.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
