// Linked into the sanitizer build only: libraries opened at run time (GL drivers, FFmpeg,
// SDL_mixer, curl) stay loaded to the end, so that LeakSanitizer can name the library a leak
// comes from and tools/sanitizers/lsan.supp can suppress the drivers' own by name. A library
// closed before the leak check leaves only "<unknown module>" frames, which nothing can match.
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
