// What both layouts of the event form share: the form state of the page's route, closing the page when the form
// is done, the close prompt ("retain" / "not retain") and filling the text fields once from the loaded draft.
import QtQuick
import Korvella.L10n
import Korvella.Components
import Korvella.Activity

Item {
    id: host

    required property Item page
    required property Item titleField
    required property Item descriptionField
    required property Item locationField
    readonly property alias form: form
    // The fields show the loaded draft once; later edits flow from them to the form.
    property bool filled: false

    ActivityCreateForm {
        id: form
        onFinished: closing.start()
        onChanged: {
            if (!form.ready || host.filled)
                return
            host.filled = true
            host.titleField.text = form.title
            host.descriptionField.text = form.description
            host.locationField.text = form.locationText
        }
    }
    // Closes the page once it is on top again: the close prompt's dialog goes away after its answer.
    Timer {
        id: closing
        interval: 50
        repeat: true
        triggeredOnStart: true
        onTriggered: ActivityRoutes.closePageOf(host.page)
    }
    Component.onCompleted: ActivityRoutes.loadForm(host.page, form)

    function close() {
        if (form.requestClose() !== "ask")
            return
        DialogHost.showConfirmationDialog({
            title: Tr.activityTips,
            subtitle: Tr.activityUnsavedPrompt,
            okText: Tr.activityRetain,
            cancelText: Tr.activityNotRetain,
            onOk: function() { form.closeWith(true) },
            onCancel: function() { form.closeWith(false) }
        })
    }
}
