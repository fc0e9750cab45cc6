// The settings every paged list gives to its paging facility: the views shown while pages load, when a
// further page fails and when the list is empty.
import QtQuick
import Korvella.Design
import Korvella.L10n

QtObject {
    id: settings
    property var onReload: null
    property Component itemBuilder: null
    property Component noItemsFoundIndicatorBuilder: null
    // Only a browser on a mobile device shows the caption under the next-page spinner.
    property bool mobileBrowser: false

    readonly property int invisibleItemsThreshold: 3
    readonly property bool animateTransitions: false
    readonly property int transitionDuration: 250
    readonly property Component firstPageErrorIndicatorBuilder: null
    readonly property Component noMoreItemsIndicatorBuilder: null

    readonly property Component firstPageProgressIndicatorBuilder: Component {
        LoadingIndicator2 { size: 36 }
    }
    readonly property Component newPageProgressIndicatorBuilder: Component {
        Item {
            implicitWidth: spinner.implicitWidth
            implicitHeight: spinner.implicitHeight
            LoadingIndicator2 {
                id: spinner
                objectName: "newPageSpinner"
                anchors.centerIn: parent
                size: 32
                color: Theme.tokens.colors.icon04
                progress: settings.mobileBrowser ? Tr.loading : ""
            }
        }
    }
    readonly property Component newPageErrorIndicatorBuilder: Component {
        Item {
            implicitWidth: reload.implicitWidth
            implicitHeight: reload.implicitHeight + 8 + 16
            AppTextButton {
                id: reload
                objectName: "reloadButton"
                y: 8
                anchors.horizontalCenter: parent.horizontalCenter
                variant: ButtonStyle.TextVariant.Primary
                size: ButtonStyle.ButtonSize.Medium
                label: Tr.reload
                pressHandler: typeof settings.onReload === "function" ? settings.onReload : null
            }
        }
    }
}
