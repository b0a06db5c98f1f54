#pragma once
// The stock dialog templates a caller can start from (see
// GameApplication::getTempleteJSON and ExDialog::getTempleteJSON).
namespace exDialog {

enum eTemplete {
    TEMPLETE_OK = 0,      // a notice with one button
    TEMPLETE_RETRY = 1,   // the network retry question
    TEMPLETE_YES_NO = 2,  // a question: the first button confirms, the second declines
};

}  // namespace exDialog
