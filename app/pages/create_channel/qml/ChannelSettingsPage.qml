// "Channel Settings": the sections a channel gets (fewer without the right to manage channels); "Save" sends
// only the changed fields. In a phone's browser a save closes the page; on the desktop the form counts as
// unchanged afterwards.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.PowerForm
import Korvella.ChannelSettings
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "channelSettingsPage"
    readonly property alias settings: settings
    readonly property alias formState: form.formState
    readonly property alias sections: sections
    // Set when embedded; empty, the route gives it.
    property string channelId: ""
    property bool dirty: false
    // Embedded in a frame with its own title and save: no bar.
    property bool showBar: true
    implicitWidth: 520
    implicitHeight: 760
    color: Theme.tokens.colors.background01

    ChannelSettingsFormState {
        id: settings
        onSaved: (ok) => {
            if (!ok) return
            if (FormRules.mobileBrowser) { DialogHost.popRoute(page); return }
            form.formState.save()
            page.dirty = false
        }
        onDeleted: DialogHost.popRoute(page)
    }
    Component.onCompleted: {
        if (channelId.length > 0) settings.channelId = channelId
        else settings.open()
    }

    PageBar {
        id: bar
        visible: page.showBar
        height: page.showBar ? implicitHeight : 0
        title: Tr.channelSettings
        formState: form.formState
        actionText: settings.found ? Tr.cmgSave : ""
        actionEnabled: page.dirty && form.formState.validity && !settings.busy
        onAction: settings.save(form.formState.getPatchValues())
    }
    Text {
        objectName: "channelMissing"
        visible: !settings.found
        anchors.centerIn: parent
        text: Tr.cmgNotFound
        font { family: Theme.controls.fontFamily; pixelSize: 14 }
        color: Theme.tokens.colors.text03
    }
    Flickable {
        id: scroller
        visible: settings.found
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: form.height + 24
        clip: true
        PowerForm {
            id: form
            x: 16
            width: parent.width - 32
            height: sections.implicitHeight
            initValue: sections.model.initialValues
            Connections {
                target: form.formState
                function onDataChanged(changed) { page.dirty = changed }
            }
            ChannelSettingsSections {
                id: sections
                width: parent.width
                channelId: settings.channelId
                sections: settings.sections
                onDeleteRequested: (id) => DialogHost.showDeleteChannelDialog(settings.channelName, () => settings.deleteChannel())
            }
            Connections {
                target: sections.model
                // The link page saved: the form starts again from the channel as stored now.
                function onReloaded() {
                    settings.reload()
                    form.formState.reset()
                    page.dirty = false
                }
            }
        }
    }
}
