// Equality hook that list data items may offer; the adapter compares items
// with their own operator== instead.
#pragma once

class IViewDataItem {
public:
    virtual ~IViewDataItem() = default;
    virtual bool EntireEqual(const IViewDataItem& other) const = 0;
};
