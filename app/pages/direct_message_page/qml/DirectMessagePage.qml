// The conversation as a full page of its own, for the phone layouts: the pane with a back control over the
// conversations' badge.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.DirectMessagePage
import Korvella.Im.Input

Rectangle {
    id: page
    objectName: "directMessagePage"
    property string channelId
    color: Theme.tokens.colors.background01
    // Ctrl+V with copied files or a picture.
    PasteFiles {
        pane: page
        channelId: page.channelId
    }
    DirectMessagePane {
        id: pane
        anchors.fill: parent
        channelId: page.channelId
        pinButton: false
        leading: Component {
            BackButtonWithAppReadState {
                objectName: "dmBack"
                pressHandler: () => { pane.page.unfocusComposer(); DialogHost.popRoute(page) }
            }
        }
    }
}
