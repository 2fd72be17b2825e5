// A shared library with none of a component's exports, for the loader's
// error messages.
extern "C" __attribute__((visibility("default"))) int notAComponent()
{
    return 0;
}
