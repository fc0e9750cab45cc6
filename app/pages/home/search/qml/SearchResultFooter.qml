// Under the last row of a paged result list: the next page loading, its "Reload", or "No more data".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Item {
    id: footer
    required property QtObject paging
    implicitHeight: paging.newPageLoading ? 48 : paging.newPageError ? reload.height + 16 : paging.showNoMore ? noMore.implicitHeight : 16
    ListLoading { visible: footer.paging.newPageLoading; anchors.centerIn: parent; size: 24 }
    AppTextButton {
        id: reload
        objectName: "searchPageReload"
        visible: footer.paging.newPageError
        anchors.centerIn: parent
        variant: ButtonStyle.TextVariant.Primary
        size: ButtonStyle.ButtonSize.Medium
        label: Tr.reload
        pressHandler: function() { footer.paging.retry() }
    }
    NoMoreWidget { id: noMore; visible: footer.paging.showNoMore; width: parent.width }
}
