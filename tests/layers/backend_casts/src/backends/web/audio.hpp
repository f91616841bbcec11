// Holds one inline function whose body is a dynamic_cast.
inline const void* source(const void* c) { return dynamic_cast<const int*>(c); }
