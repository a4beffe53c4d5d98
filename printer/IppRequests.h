#pragma once
// The printing module's IPP requests as the user who prints: the scheduler lets a user see,
// release and cancel the jobs that user made.

#include <cups/cups.h>

inline ipp_t *asUser(ipp_t *request)
{
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

// A request about one job of the scheduler.
inline ipp_t *jobRequest(ipp_op_t operation, int jobId)
{
    ipp_t *request = ippNewRequest(operation);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    return asUser(request);
}
