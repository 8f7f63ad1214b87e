// Same entry as `pagerprog ARGS` takes for a page, nothing else linked in.
#include "link/PagingMode.h"

int main(int argc, char** argv)
{
    return pager::RunPagingMode(argc, argv);
}
