// The desktop home of a question channel: the tabbed, filtered question lists with the chosen question beside
// them, or over them with a back button when the pane is too narrow for both. Another tab closes the question.
import QtQuick
import Korvella.Design
import Korvella.Extension
import Korvella.QuestionAnswer

Rectangle {
    id: home
    objectName: "landscapeQuestionHomePage"

    property string channelId
    property string communityId
    // The question shown beside the list, or "".
    property string selectedId: ""
    readonly property alias layout: masterDetail
    readonly property Item listHome: masterDetail.listItem
    readonly property Item detailPage: masterDetail.sideDetailItem ? masterDetail.sideDetailItem : masterDetail.overlayDetailItem

    color: Theme.tokens.colors.background05

    function openDetail(postId) { home.selectedId = postId }
    function closeDetail() { home.selectedId = "" }

    LandscapeMasterDetailLayout {
        id: masterDetail
        anchors.fill: parent
        showDetail: home.selectedId !== ""
        list: Component {
            QuestionHomePage {
                id: listPage
                property real contentWidth: Infinity
                channelId: home.channelId
                communityId: home.communityId
                selecting: true
                selectedId: home.selectedId
                onChosen: postId => home.openDetail(postId)
                Connections {
                    target: listPage.state
                    function onCurrentIndexChanged() { home.closeDetail() }
                }
            }
        }
        detail: Component {
            QuestionDetailPage {
                id: pane
                property bool overlay: false
                embedded: true
                backVisible: overlay
                color: Theme.tokens.colors.background01
                onBack: home.closeDetail()
                function show() { if (home.selectedId !== "") pane.detail.openIds(home.channelId, home.selectedId) }
                Component.onCompleted: show()
                Connections {
                    target: home
                    function onSelectedIdChanged() { pane.show() }
                }
                Rectangle {
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                    width: 1
                    visible: !pane.overlay
                    color: Theme.tokens.colors.line04
                }
            }
        }
    }
}
