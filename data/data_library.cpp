// Anchor of the data library; the tables themselves are generated into it.
namespace vx {
extern const char kDataLibraryName[];
const char kDataLibraryName[] = "voranex data";
}  // namespace vx
