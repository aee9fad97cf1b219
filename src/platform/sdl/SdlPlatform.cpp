// SDL2 backend.
