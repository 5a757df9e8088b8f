// kipkip_manpage: writes the manual page to standard output, for the build.
#include <iostream>

#include "options/manpage.h"

int main()
{
    std::cout << kipkip::ManPage::Text(KIPKIP_VERSION);
    return std::cout ? 0 : 1;
}
