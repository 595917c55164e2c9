#include "Vantrel.h"

void Vantrel::hideSplash()
{
}
