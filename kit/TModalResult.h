/*
 * Scoped modal results; mrNone is zero, the value-initialised state.
 */
#pragma once

enum class TModalResult { mrNone, mrOk, mrCancel, mrYes, mrNo };
