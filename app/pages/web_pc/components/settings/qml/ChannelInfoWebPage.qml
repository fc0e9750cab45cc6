// "Channel Info": the channel's settings form in the desktop frame, saved or reset from the unsaved-changes
// bar, which offers no save while a field fails its check.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.CreateChannel
import Korvella.WebPc.Components

Item {
    id: page
    objectName: "channelInfoWebPage"
    property var dialogModel: null
    readonly property string channelId: dialogModel ? dialogModel.channelId : ""
    readonly property Flickable primaryScroll: null
    readonly property Item form: loader.item
    readonly property bool changed: form !== null && form.dirty && form.formState.validity

    WebPageHeading {
        id: heading
        text: Tr.wpsChannelInfo
    }
    Loader {
        id: loader
        active: page.channelId !== ""
        // The form's own 16-pixel inset lines its fields up with the heading.
        x: heading.x - 16
        width: Math.min(page.width - x - 16, 796)
        anchors { top: heading.bottom; topMargin: 24; bottom: parent.bottom; bottomMargin: page.changed ? 80 : 0 }
        sourceComponent: ChannelSettingsPage {
            channelId: page.channelId
            showBar: false
            color: "transparent"
        }
    }
    BottomPanel {
        objectName: "channelInfoBottomPanel"
        leftInset: 32
        rightInset: 32
        hasChanges: page.changed
        cancelAction: function() { page.form.formState.reset(); page.form.dirty = false }
        saveAction: page.changed && !page.form.settings.busy
                    ? function() { page.form.settings.save(page.form.formState.getPatchValues()) } : null
    }
}
