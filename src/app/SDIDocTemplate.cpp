/*
 * Defines the runtime class data of the template, based on CSingleDocTemplate.
 */
#include "app/SDIDocTemplate.h"

IMPLEMENT_DYNAMIC(CSDIDocTemplate, CSingleDocTemplate)
