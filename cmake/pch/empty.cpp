// Holds the precompiled header other targets reuse.
