// The last row of a paged list: a spinner while the next page loads, a retry on failure, "No more" at the end.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: footer
    property int status: ListDecisions.HasMore
    property var retry: null
    property real topSpacing: 24
    property real bottomSpacing: 24
    property bool desktop: true

    width: parent ? parent.width : implicitWidth
    implicitWidth: content.implicitWidth
    implicitHeight: status === ListDecisions.HasMore ? 0 : content.implicitHeight + topSpacing + bottomSpacing
    visible: status !== ListDecisions.HasMore

    Item {
        id: content
        y: footer.topSpacing
        width: footer.width
        implicitWidth: loader.item ? loader.item.implicitWidth : 0
        implicitHeight: loader.item ? loader.item.implicitHeight : 0
        Loader {
            id: loader
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: footer.status === ListDecisions.Loading ? loading
                           : footer.status === ListDecisions.Fail ? failed
                           : footer.status === ListDecisions.NoMore ? noMore : null
        }
    }

    Component {
        id: loading
        LoadingIndicator2 { objectName: "footerLoading"; size: 20; color: Theme.tokens.colors.icon04; progress: Tr.loading }
    }
    Component {
        id: failed
        Column {
            spacing: 8
            Text {
                objectName: "footerError"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Tr.networkException
                font.pixelSize: 12
                lineHeightMode: Text.FixedHeight
                lineHeight: 16
                color: Theme.tokens.colors.text04
            }
            AppTextButton {
                objectName: "footerReload"
                anchors.horizontalCenter: parent.horizontalCenter
                label: Tr.reload
                pressHandler: footer.retry
            }
        }
    }
    Component {
        id: noMore
        Text {
            objectName: "footerNoMore"
            text: footer.desktop ? "- " + Tr.noMore + " -" : Tr.noMore
            font.pixelSize: footer.desktop ? 14 : 12
            lineHeightMode: Text.FixedHeight
            lineHeight: footer.desktop ? 20 : 16
            color: Theme.tokens.colors.text04
        }
    }
}
