#pragma once
// The printing module's IPP requests, made as the user who prints (the scheduler lets a user
// see, release and cancel the jobs that user made), and how their answers' statuses read.

#include <cups/cups.h>

// Whether the scheduler refused or failed a request (the successful statuses end with
// IPP_STATUS_OK_EVENTS_COMPLETE).
inline bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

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
