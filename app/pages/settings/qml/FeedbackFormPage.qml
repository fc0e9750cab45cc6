// The phone's feedback form: the fields, then "Submit", enabled while the description is filled in. A sent
// feedback closes this page and the type list below it; a failure keeps everything typed.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.PowerForm
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "feedbackFormPage"
    title: Tr.feedbackTitle
    readonly property QtObject formState: form.formState
    FeedbackPageModel { id: feedback }
    PowerForm {
        id: form
        width: parent.width
        validateMode: ValidateMode.onChange
        FeedbackFormView {
            width: parent.width
            reasonText: feedback.reasonText
            pick: () => feedback.pickInto(form.formState)
        }
    }
    foot: AppFilledButton {
        objectName: "feedbackSubmit"
        width: Math.min(560, page.width - 32)
        x: (page.width - width) / 2
        variant: ButtonStyle.FilledVariant.Dangerous
        size: ButtonStyle.ButtonSize.Large
        label: Tr.feedbackSubmit
        enabled: feedback.canSubmit(form.formState.values)
        loading: feedback.submitting
        pressHandler: function() { feedback.submit(form.formState) }
    }
}
