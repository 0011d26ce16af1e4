#include "ui/main/startup.h"

int main(int argc, char** argv)
{
    return zn::Main(argc, argv);
}
