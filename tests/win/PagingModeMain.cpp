// pagerprog's paging mode without its window, for the tests of a Windows
// build that has no Qt.

#include "app/cli/PagingMode.h"

int main(int argc, char* argv[])
{
    return pager::RunPagingMode(argc, argv);
}
