// A shapelib table handle, closed when it goes.
#pragma once

#include <shapefil.h>

struct TDbfHandle {
    DBFHandle Handle = nullptr;
    TDbfHandle() = default;
    TDbfHandle(const TDbfHandle &) = delete;
    TDbfHandle &operator=(const TDbfHandle &) = delete;
    ~TDbfHandle()
    {
        if (Handle)
            DBFClose(Handle);
    }
};
