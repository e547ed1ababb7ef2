// The precompiled headers' hosts compile this empty file (cmake/precompiled.cmake).
