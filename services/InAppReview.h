// The store's in-app review sheet.
#pragma once

#include "frame/MonoSingleton.h"

class InAppReview : public MonoSingleton<InAppReview> {
public:
    // Writes "Review" to the error log, asks the store for a review flow and
    // launches it when that succeeds; an error code is only logged.
    void Review();
};
