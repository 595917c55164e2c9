// parvel_assets carries only the Qt resource under ":/assets"; the resource is linked as an
// object library and registers itself. A static library needs one source of its own.
namespace parvel_assets_detail {
int linked = 1;
}
