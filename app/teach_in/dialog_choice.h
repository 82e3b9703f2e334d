// The session's side of a dialog's form: the fields live here between
// showings, as the dialog last showed them, so that "Abbrechen" keeps what
// the user left in them and a later showing shows it.
#pragma once

#include <utility>

template <class Form> class DialogChoice : public Form {
public:
    using Fields = typename Form::Fields;

    Fields fields() const override { return fields_; }
    void cmdEndeClick(const Fields& shown) override { fields_ = shown; }

protected:
    explicit DialogChoice(Fields start = {}) : fields_(std::move(start)) {}

    Fields fields_;
};
