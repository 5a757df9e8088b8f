/*
 * Writes each message to standard error as one prefixed line.
 */
#include "run/complain.h"

#include <cstdio>

namespace kipkip {

void Complain(std::string_view message)
{
    // The precision bounds the print by the view's size, since a view need not end in a null.
    std::fprintf(stderr, "kipkip: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace kipkip
