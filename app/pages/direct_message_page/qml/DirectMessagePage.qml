// The conversation as a full page of its own, for the phone layouts: the pane with a back control over the
// conversations' badge.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.DirectMessagePage

Rectangle {
    id: page
    objectName: "directMessagePage"
    property string channelId
    color: Theme.tokens.colors.background01
    DirectMessagePane {
        id: pane
        anchors.fill: parent
        channelId: page.channelId
        leading: Component {
            BackButtonWithAppReadState {
                objectName: "dmBack"
                pressHandler: () => { pane.page.unfocusComposer(); DialogHost.popRoute(page) }
            }
        }
    }
}
