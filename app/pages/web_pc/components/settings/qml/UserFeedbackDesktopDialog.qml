// The desktop feedback: the type chooser, then the form for the chosen type with "Previous Step" and "Submit
// Feedback". As the settings dialog's page it starts at the chooser; opened for a ban it starts with a preset
// type, and falls back to the chooser when the service's list lacks it or fails. A sent feedback closes the
// route holding the view: the feedback dialog, or the settings dialog.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.PowerForm
import Korvella.L10n
import Korvella.Settings

Flickable {
    id: view
    objectName: "userFeedbackDesktopDialog"
    property string source: "profilePage"
    // -1: none.
    property int presetReasonId: -1
    property bool startAligned: false
    property QtObject dialogModel: null
    // {id, text} of the chosen type, or null.
    property var selected: null
    readonly property bool presetMissing: presetReasonId >= 0 && !reasons.loading
                                          && !reasons.reasons.some(r => r.id === presetReasonId)
    readonly property bool choosing: selected === null && (presetReasonId < 0 || presetMissing)
    contentWidth: width
    contentHeight: box.height + 40
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    interactive: false

    FeedbackReasons { id: reasons }
    FeedbackPageModel {
        id: feedback
        onSubmitted: DialogHost.popRoute(view)
    }
    function choose(reason) {
        selected = reason
        feedback.useOrigin(reason.id, reason.text, source)
    }
    function pickPreset() {
        if (presetReasonId < 0 || selected !== null || reasons.loading)
            return
        const found = reasons.reasons.find(r => r.id === presetReasonId)
        if (found)
            choose(found)
    }
    Connections {
        target: reasons
        function onChanged() { view.pickPreset() }
    }
    Component.onCompleted: pickPreset()

    Column {
        id: box
        x: Math.max(32, (view.width - width) / 2)
        y: view.presetReasonId >= 0 ? 32 : 20
        width: Math.min(820, view.width - 64)
        spacing: 12
        Text {
            objectName: "feedbackDialogTitle"
            width: parent.width
            horizontalAlignment: view.startAligned ? Text.AlignLeft : Text.AlignHCenter
            text: Tr.feedbackTitle
            font { family: Theme.controls.fontFamily; pixelSize: 20; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Item {
            objectName: "feedbackPresetLoading"
            visible: view.selected === null && !view.choosing
            width: parent.width
            height: visible ? 660 : 0
            LoadingIndicator2 { anchors.centerIn: parent; size: 32 }
        }
        FeedbackTypeSelectView {
            width: parent.width
            height: visible ? 434 : 0
            visible: view.choosing
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            onSelected: reason => view.choose(reason)
        }
        Loader {
            width: parent.width
            active: view.selected !== null
            // A fresh form per chosen type: what was typed for the first type is gone after "Previous Step".
            sourceComponent: Column {
                spacing: 8
                PowerForm {
                    id: form
                    width: parent.width
                    validateMode: ValidateMode.onChange
                    FeedbackFormView {
                        width: parent.width
                        reasonText: view.selected ? view.selected.text : ""
                        pick: () => feedback.pickInto(form.formState)
                    }
                }
                Row {
                    width: parent.width
                    spacing: 16
                    AppTextButton {
                        objectName: "feedbackPreviousStep"
                        width: (parent.width - 16) / 2
                        size: ButtonStyle.ButtonSize.ExtraLarge
                        label: view.presetReasonId >= 0 && !view.presetMissing ? "" : Tr.wpaPreviousStep
                        pressHandler: function() {
                            if (view.presetReasonId < 0 || view.presetMissing)
                                view.selected = null
                        }
                    }
                    AppFilledButton {
                        objectName: "feedbackSubmitDesktop"
                        width: (parent.width - 16) / 2
                        size: ButtonStyle.ButtonSize.ExtraLarge
                        label: Tr.wpaSubmitFeedback
                        enabled: feedback.canSubmit(form.formState.values)
                        loading: feedback.submitting
                        pressHandler: function() { feedback.submit(form.formState) }
                    }
                }
            }
        }
    }
}
